// Modal runs, message boxes and the child dialogs of a form.
#include <algorithm>
#include <memory>
#include <optional>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QEventLoop>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "controls/form/Form.h"
#include "controls/qt/CustomDialog.h"
#include "controls/qt/FormEventWatcher.h"
#include "controls/text/QtText.h"

namespace Zevaz::scl {

namespace {

// Pops the arrow an asynchronous box pushed, once, however the box ends.
void giveArrowBack(const std::shared_ptr<bool>& held) {
    // Qt keeps override cursors on a stack, so a second pop would take away someone else's cursor.
    // The flag is shared by the dialog's entry and its destroyed handler; whichever comes first
    // clears it. A null flag belongs to a box run by messageBox, which restores the cursor itself.
    if (held && *held) {
        *held = false;
        QApplication::restoreOverrideCursor();
    }
}

// The code endModal hands to a QML form's running loop.
const char* const kModalLoopResult = "sclDlgModalResult";

// One switch for all forms, read each time a box is about to be built.
bool g_useSkinnedMessageBoxes = false;

bool isPositive(int code, bool yesNo) {
    return code == (yesNo ? kModalYes : kModalOk);
}

// Anything that is not a definite OK, yes or no counts as cancel, such as the 0 doModal gives when
// it could not run.
int skinnedToBoxCode(int code) {
    switch (code) {
        case kModalOk:
            return kBoxOk;
        case kModalYes:
            return kBoxYes;
        case kModalNo:
            return kBoxNo;
        default:
            return kBoxCancel;
    }
}
}  // namespace

bool useSkinnedMessageBoxes() {
    return g_useSkinnedMessageBoxes;
}
void setUseSkinnedMessageBoxes(bool on) {
    g_useSkinnedMessageBoxes = on;
}

CMessageBoxFormData::CMessageBoxFormData(int icon, const CStringUtf8& text,
                                         const CStringUtf8& title, bool yesNo,
                                         const CStringUtf8& checkText, bool checked)
    : m_icon(icon),
      m_text(text),
      m_title(title),
      m_yesNo(yesNo),
      m_checkText(checkText),
      m_checked(checked) {
    // findChar gives the byte size when nothing is found: "Save?" yields 5, its own size, and gets
    // a line break appended, while "a\nb" yields 1 and stays. An empty text stays empty.
    if (!m_text.isEmpty() && m_text.findChar(U'\n') == m_text.byteSize()) {
        m_text.appendAscii('\n');
    }
}

// Makes the window without showing it. If no window object comes back the form stays uncreated, so
// callers have to test isCreated() afterwards.
void IForm::createDialog(IForm* owner) {
    m_isDialog = true;
    m_isEmbedded = false;
    m_isWindow = true;
    owner = resolveOwner(owner);
    IWindow* w = formWindow();
    if (QObject* object = createWindowObject(owner != nullptr ? owner->formWindow() : nullptr)) {
        w->setObject(object, -1);
    }
    if (w->isCreated()) {
        w->setModality(true, false);
        updateData(false);
    }
}

// Blocks until the dialog is answered and then destroys its window. Returns 0 without a run if the
// window could not be created or is neither a QML window nor a QDialog.
int IForm::doModal(IForm* owner, bool stackAboveOwner) {
    owner = resolveOwner(owner);
    IWindow* w = formWindow();
    if (!w->isCreated()) {
        createDialog(owner);
    }
    if (!w->isCreated()) {
        return 0;
    }
    if (stackAboveOwner) {
        placeAboveOwner(owner != nullptr ? owner->formWindow() : nullptr, w->qtObject(), 0);
    }
    if (w->kind() == IWindow::Quick) {
        return runQuickModal(owner);
    }
    auto* dialog = qobject_cast<QDialog*>(w->qtObject());
    if (dialog == nullptr) {
        return 0;
    }
    // The nested loop can run code that deletes this form. The local copy keeps the flag readable
    // after that, and it is tested before any member is touched again; the guard does the same for
    // the dialog.
    const std::shared_ptr<bool> alive = m_alive;
    const QPointer<QDialog> guard(dialog);
    const int result = dialog->exec();
    if (!*alive) {
        return result;  // the form was deleted during its own run
    }
    if (!guard.isNull() && w->isCreated()) {
        w->destroyWindow();
    }
    return result;
}

// Ends the loop runQuickModal left on the form's object. The property is cleared before quitting,
// so a second call finds no loop and does nothing.
void quitModalEventLoop(QObject* formObject, int code) {
    if (formObject == nullptr) {
        return;
    }
    auto* loop =
        qobject_cast<QEventLoop*>(formObject->property(kModalEventLoopProperty).value<QObject*>());
    formObject->setProperty(kModalEventLoopProperty, QVariant());
    if (loop != nullptr) {
        // Stored on the loop itself, where runQuickModal reads it if the modal callback delivered
        // no code.
        loop->setProperty(kModalLoopResult, code);
        loop->quit();
    }
}

int IForm::runQuickModal(IForm* owner) {
    // A QML window has no exec of its own: a local loop runs until endModal, the modal
    // callback, or the window going away ends it.
    IWindow* w = formWindow();
    const std::shared_ptr<bool> alive = m_alive;
    const bool deleteWhenDone = m_deleteWhenFinished;
    // Turned off for the run, so that showModal does not delete the form under this function if
    // the window fails to open. The caller's setting is put back once the run is over.
    m_deleteWhenFinished = false;
    // Shared, as the callback may outlive this call; optional, so that "no answer yet" differs
    // from an answer of 0.
    auto code = std::make_shared<std::optional<int>>();
    const QPointer<QObject> object(w->qtObject());
    showModal(
        owner,
        [code, object](int result, bool /*checked*/) {
            *code = result;
            quitModalEventLoop(object.data(), result);
        },
        false);
    QEventLoop loop;
    // showModal may already have called back, for instance when no window could be created.
    // Starting the loop then would wait for an end that has already been reported.
    if (!code->has_value() && !object.isNull()) {
        QObject::connect(object.data(), &QObject::destroyed, &loop, &QEventLoop::quit);
        if (auto* window = qobject_cast<QWindow*>(object.data())) {
            // The loop is the connection's context, so the lambda and its reference to the loop
            // are dropped when the loop leaves scope.
            QObject::connect(window, &QWindow::visibleChanged, &loop, [&loop](bool visible) {
                if (!visible) {
                    loop.quit();
                }
            });
        }
        object->setProperty(kModalEventLoopProperty, QVariant::fromValue<QObject*>(&loop));
        loop.exec(QEventLoop::DialogExec);
        if (!object.isNull()) {
            // The loop lives on this stack frame; a pointer left in the property would dangle once
            // the function returns.
            object->setProperty(kModalEventLoopProperty, QVariant());
        }
    }
    // The callback's answer comes first, then the code left on the loop. If the window simply
    // vanished neither is there, and an unset property converts to 0.
    const int result = code->value_or(loop.property(kModalLoopResult).toInt());
    if (!*alive) {
        return result;  // the form was deleted during its own run
    }
    m_deleteWhenFinished = deleteWhenDone;
    if (!object.isNull() && w->isCreated()) {
        w->destroyWindow();
    }
    return result;
}

// Returns at once; the answer arrives later through onModalDialogFinished. If no window can be
// made, the callback is called right here with kModalNone, and a form marked for deletion then
// deletes itself, so callers should not count on the form existing afterwards.
void IForm::showModal(IForm* owner, ModalCallback callback, bool stackAboveOwner) {
    owner = resolveOwner(owner);
    IWindow* w = formWindow();
    if (!w->isCreated()) {
        createDialog(owner);
    }
    if (w->isCreated()) {
        if (QWidget* widget = w->qtWidget()) {
            // Qt reads this attribute when the widget is shown, so it has to be set before
            // setVisible.
            widget->setAttribute(Qt::WA_ShowModal);
        }
        if (stackAboveOwner) {
            placeAboveOwner(owner != nullptr ? owner->formWindow() : nullptr, w->qtObject(), 0);
        }
        // Stored before the window appears, so that an answer given while it is being shown finds
        // its callback.
        m_onModalFinished = std::move(callback);
        w->setVisible(true);
        return;
    }
    if (callback) {
        callback(kModalNone, false);
    }
    if (m_deleteWhenFinished) {
        delete this;
    }
}

// Reaches QDialog windows only; done() both ends a running exec and emits finished, which serves
// the blocking and the asynchronous way alike.
void IForm::endModal(int code) {
    if (auto* dialog = qobject_cast<QDialog*>(formWindow()->qtObject())) {
        dialog->done(code);
    }
}

// Expects a window that already exists. Without one nothing is shown, and a form marked for
// deletion deletes itself.
void IForm::showWindowModal() {
    IWindow* w = formWindow();
    if (!w->isCreated()) {
        if (m_deleteWhenFinished) {
            delete this;
        }
        return;
    }
    w->setModality(true, false);
    // Changing the flags of a shown QWidget hides it, so the window is made visible after this.
    setWindowFlags(windowFlags() & ~Qt::WindowMinimizeButtonHint);
    w->setVisible(true);
}

// Dropping an earlier entry first keeps one entry per dialog and moves a dialog registered again
// to the end, where newestChildDialogWidget looks first.
void IForm::registerChildDialog(QObject* dialog) {
    unregisterChildDialog(dialog);
    m_openDialogs.push_back(OpenDialog{dialog, false, {}, nullptr});
}

void IForm::unregisterChildDialog(QObject* dialog) {
    auto it = std::find_if(m_openDialogs.begin(), m_openDialogs.end(),
                           [dialog](const OpenDialog& d) { return d.dialog == dialog; });
    if (it != m_openDialogs.end()) {
        m_openDialogs.erase(it);
    }
    // A skinned box's window is gone by the time its run returns: its entry, and any other of a
    // window gone without a completion to call, would keep the form counting an open child.
    m_openDialogs.erase(
        std::remove_if(m_openDialogs.begin(), m_openDialogs.end(),
                       [](const OpenDialog& d) { return d.dialog.isNull() && !d.callback; }),
        m_openDialogs.end());
}

// New entries go to the back, so the search runs backwards past dialogs that are already gone. It
// stops at the first living one, even if that has no widget, and then returns null.
QWidget* IForm::newestChildDialogWidget() const {
    for (auto it = m_openDialogs.rbegin(); it != m_openDialogs.rend(); ++it) {
        if (it->dialog.isNull()) {
            continue;
        }
        if (auto* widget = qobject_cast<QWidget*>(it->dialog.data())) {
            return widget;
        }
        if (IWindow* window = IWindow::fromQObject(it->dialog.data())) {
            return window->qtWidget();
        }
        return nullptr;
    }
    return nullptr;
}

void IForm::closeDialogObject(QObject* dialog) {
    if (dialog == nullptr) {
        return;
    }
    auto* qtDialog = qobject_cast<QDialog*>(dialog);
    // A modal QDialog is ended through done(), so that a waiting exec returns and finished is
    // emitted. Forms and plain widgets are tried after it, each closed in its own way.
    if (qtDialog != nullptr && qtDialog->isModal()) {
        qtDialog->done(0);
    } else if (IForm* form = fromWindow(IWindow::fromQObject(dialog))) {
        form->closeForm(0);
    } else if (auto* widget = qobject_cast<QWidget*>(dialog)) {
        widget->close();
    }
}

void IForm::closeChildDialogs() {
    std::vector<OpenDialog> dialogs;
    // The list is emptied before anything closes. A finished signal raised by closing then finds
    // no entry in onModalDialogFinished, so no callback runs twice, and a dialog that a callback
    // opens lands in the new list instead of the one being walked.
    dialogs.swap(m_openDialogs);
    const std::shared_ptr<bool> alive = m_alive;
    for (OpenDialog& entry : dialogs) {
        giveArrowBack(entry.arrowHeld);
        closeDialogObject(entry.dialog.data());
        // Called even if the dialog's object is already gone, so that whoever waits still hears of
        // the end.
        if (entry.callback) {
            entry.callback(kModalNone, false);
        }
        if (!*alive) {
            return;  // a callback deleted the form
        }
    }
}

// Takes the oldest entry. If its object no longer exists the pointer is null, and closeChildDialog
// returns without doing anything.
void IForm::closeFirstChildDialog() {
    if (!m_openDialogs.empty()) {
        closeChildDialog(m_openDialogs.front().dialog.data());
    }
}

void IForm::closeChildDialog(QObject* dialog) {
    auto open = std::find_if(m_openDialogs.begin(), m_openDialogs.end(),
                             [dialog](const OpenDialog& d) { return d.dialog == dialog; });
    if (dialog == nullptr || open == m_openDialogs.end()) {
        return;
    }
    const QPointer<QObject> guard(dialog);
    // Copied, not moved: the entry keeps its own callback, since closing may finish the dialog in
    // the regular way through onModalDialogFinished. The copy serves the case where that did not
    // happen.
    const ModalCallback callback = open->callback;
    const std::shared_ptr<bool> alive = m_alive;
    giveArrowBack(open->arrowHeld);
    closeDialogObject(dialog);
    if (!*alive) {
        return;
    }
    // Closing may have run the completion and removed the entry already.
    auto it = std::find_if(m_openDialogs.begin(), m_openDialogs.end(),
                           [&guard](const OpenDialog& d) { return d.dialog == guard; });
    if (it != m_openDialogs.end()) {
        // The entry goes before the callback runs, so the callback sees a list without this dialog
        // and may change it freely.
        m_openDialogs.erase(it);
        if (callback) {
            callback(kModalNone, false);
        }
    }
}

// Handles two endings: this form's own window finishing its modal run, and a box this form opened.
// In the first case the callback given to showModal is answered, in the second the one kept in the
// list entry.
void IForm::onModalDialogFinished(QObject* dialog, int code) {
    IWindow* w = formWindow();
    if (dialog != nullptr && dialog == w->qtObject()) {
        // No callback means that doModal is waiting, or that another form handles the answer, as
        // with a skinned box; the cleanup is left to them.
        if (!m_onModalFinished) {
            return;
        }
        bool checked = false;
        if (QWidget* widget = w->qtWidget()) {
            // The first check box that is not hidden supplies the state; a form without one
            // reports false.
            for (QCheckBox* box : widget->findChildren<QCheckBox*>()) {
                if (!box->isHidden()) {
                    checked = box->isChecked();
                    break;
                }
            }
        }
        ModalCallback callback = std::move(m_onModalFinished);
        // A moved-from std::function has no defined content, so it is emptied explicitly. This
        // happens before the call, as the callback may start a new modal run and store its own.
        m_onModalFinished = nullptr;
        const std::shared_ptr<bool> alive = m_alive;
        callback(code, checked);
        if (!*alive) {
            return;
        }
        // The form may be deleted before the timer fires. A weak pointer shows that either by
        // failing to lock or through the flag it leads to.
        const std::weak_ptr<bool> token = m_alive;
        // Put off to the next turn of the event loop, because this code can be running inside a
        // signal of the very window to be destroyed.
        QTimer::singleShot(0, [this, token] {
            const std::shared_ptr<bool> stillAlive = token.lock();
            if (!stillAlive || !*stillAlive) {
                return;
            }
            formWindow()->destroyWindow();
            if (m_deleteWhenFinished) {
                delete this;
            }
        });
        return;
    }
    auto it = std::find_if(m_openDialogs.begin(), m_openDialogs.end(),
                           [dialog](const OpenDialog& d) { return d.dialog == dialog; });
    if (it == m_openDialogs.end()) {
        return;
    }
    giveArrowBack(it->arrowHeld);
    // What is still needed is taken out of the entry first; after the erase the iterator is no
    // longer valid.
    const bool yesNo = it->yesNo;
    ModalCallback callback = std::move(it->callback);
    m_openDialogs.erase(it);
    IForm* skinned = fromWindow(IWindow::fromQObject(dialog));
    // The callback may destroy the box. Afterwards the skinned pointer is only compared with null,
    // and the guard tells whether its window still exists.
    const QPointer<QObject> guard(dialog);
    if (callback) {
        bool checked = false;
        // Codes of a plain box are translated for the callback according to the kind of question;
        // a skinned form's code goes through unchanged.
        if (auto* box = qobject_cast<QMessageBox*>(dialog); box != nullptr && skinned == nullptr) {
            code =
                code == kModalOk ? (yesNo ? kModalYes : kModalOk) : (yesNo ? kModalNo : kModalNone);
            checked = box->checkBox() != nullptr && box->checkBox()->isChecked();
        } else if (auto* data = dynamic_cast<CMessageBoxFormData*>(skinned)) {
            checked = data->isChecked();
        }
        // Nothing of this form is used after the call, so the callback may delete the form.
        callback(code, checked);
    }
    // A skinned box is a form of its own: it goes once answered, whoever waited for the answer.
    if (skinned != nullptr && !guard.isNull()) {
        QtFormEventWatcherBase::scheduleFormDeletion(dialog);
    }
}

namespace {
// What a box is attached to. All three are null for a form without a created window; the widget
// and window also stay null while the top-level window is hidden.
struct BoxOwner {
    IWindow* parent = nullptr;
    QWidget* widget = nullptr;
    QWindow* window = nullptr;
};

BoxOwner boxOwner(IWindow* w) {
    BoxOwner owner;
    if (w->isCreated()) {
        // A form embedded in another window passes its box on to the top-level window around it,
        // as modality works on whole windows.
        owner.parent = w->isTopLevel() ? w : w->topLevelWindow(false);
    }
    if (owner.parent != nullptr && owner.parent->isCreated() && owner.parent->isVisible()) {
        owner.widget = owner.parent->qtWidget();
        owner.window = owner.widget != nullptr ? owner.widget->windowHandle() : nullptr;
    }
    return owner;
}

// Builds the box without showing it. Who frees it is up to the caller: messageBox deletes it after
// the run, messageBoxAsync lets it delete itself on closing.
QtCustomMessageBox* buildQtBox(const BoxOwner& owner, int icon, const CStringUtf8& text,
                               const CStringUtf8& title, bool yesNo, const CStringUtf8& checkText,
                               bool checked) {
    auto* box = new QtCustomMessageBox(owner.widget, owner.window);
    // Box texts may carry what a server or a player wrote: never read as markup, as the
    // skinned box does.
    box->setTextFormat(Qt::PlainText);
    box->setText(toQString(text));
    box->setWindowTitle(toQString(title));
    // The icon numbers follow QMessageBox::Icon: 1 information, 2 warning, 3 critical, 4 question.
    box->setIcon(static_cast<QMessageBox::Icon>(icon));
    // With an owner only that window is blocked; without one there is nothing to be modal to, so
    // the whole application is.
    box->setWindowModality(owner.widget != nullptr || owner.window != nullptr
                               ? Qt::WindowModal
                               : Qt::ApplicationModal);
    box->setWindowFlags(box->windowFlags() & ~Qt::WindowContextHelpButtonHint);
    if (yesNo) {
        box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box->setDefaultButton(QMessageBox::Yes);
    } else {
        box->setStandardButtons(QMessageBox::Ok);
        box->setDefaultButton(QMessageBox::Ok);
    }
    if (!checkText.isEmpty()) {
        auto* check = new QCheckBox(toQString(checkText), box);
        check->setChecked(checked);
        box->setCheckBox(check);
    }
    return box;
}
}  // namespace

// Null tells the caller to build the plain box: skinned boxes are off, none was supplied, or
// building threw. A returned form may still lack a window, so both callers test isCreated() and
// fall back as well. The caller owns the result.
IForm* IForm::createSkinnedBox(int icon, const CStringUtf8& text, const CStringUtf8& title,
                               bool yesNo, const CStringUtf8& checkText, bool checked,
                               IForm* ownerForm) {
    if (!useSkinnedMessageBoxes()) {
        return nullptr;
    }
    IForm* form = nullptr;
    try {
        form = createMessageBoxForm(icon, text, title, yesNo, checkText, checked);
        if (form != nullptr) {
            form->createDialog(ownerForm);
            if (form->formWindow()->isCreated() && ownerForm == nullptr) {
                form->formWindow()->setModality(true, true);
            }
        }
    } catch (...) {
        // A skin that cannot build its box falls back to the plain one.
        delete form;
        form = nullptr;
    }
    return form;
}

// Shows a box and waits for the answer, returned as a kBox code whichever sort of box was used.
// The box is listed among the open dialogs for the length of the run, so that closing the form's
// children reaches it too.
int IForm::messageBox(int icon, const CStringUtf8& text, const CStringUtf8& title, bool yesNo,
                      bool stackAboveOwner, const CStringUtf8& checkText, bool& checked) {
    IWindow* w = formWindow();
    const BoxOwner owner = boxOwner(w);
    // A hidden or uncreated form is not passed on as owner.
    IForm* ownerForm = w->isCreated() && w->isVisible() ? this : nullptr;
    std::unique_ptr<IForm> skinned(
        createSkinnedBox(icon, text, title, yesNo, checkText, checked, ownerForm));
    if (skinned && !skinned->formWindow()->isCreated()) {
        skinned.reset();
    }
    // Guarded because the box is a child of the owner's widget and goes with it if that is deleted
    // during exec.
    QPointer<QtCustomMessageBox> box;
    QObject* dialog = nullptr;
    if (skinned) {
        dialog = skinned->formWindow()->qtObject();
    } else {
        box = buildQtBox(owner, icon, text, title, yesNo, checkText, checked);
        dialog = box.data();
    }
    // No callback and no arrow flag: the answer is returned directly, and the cursor is restored
    // below.
    m_openDialogs.push_back(OpenDialog{dialog, yesNo, {}, nullptr});
    const QPointer<QObject> ownObject = w->qtObject();
    const std::shared_ptr<bool> alive = m_alive;
    // Shows a plain arrow over the box even if the application has set another cursor, such as a
    // waiting one. It is popped once right after the run, before the early return for a deleted
    // form.
    QApplication::setOverrideCursor(Qt::ArrowCursor);

    int code = 0;
    if (skinned) {
        const int result = skinned->doModal(ownerForm, stackAboveOwner);
        code = skinnedToBoxCode(result);
        // The caller's check state changes only on a positive answer: ticking the box and then
        // choosing No leaves it as it was.
        if (!checkText.isEmpty() && isPositive(result, yesNo)) {
            if (auto* data = dynamic_cast<CMessageBoxFormData*>(skinned.get())) {
                checked = data->isChecked();
            }
        }
    } else {
        if (stackAboveOwner) {
            placeAboveOwner(owner.parent, box, 0);
        }
        box->exec();
        if (!box.isNull()) {
            QAbstractButton* clicked = box->clickedButton();
            // Qt's own button value serves as the code, compared directly with the kBox constants.
            // No clicked button gives 0.
            code = clicked != nullptr ? static_cast<int>(box->standardButton(clicked)) : 0;
            if (!checkText.isEmpty() && code == (yesNo ? kBoxYes : kBoxOk) &&
                box->checkBox() != nullptr) {
                checked = box->checkBox()->isChecked();
            }
        } else {
            // The box was deleted during its run; that counts as a refusal.
            code = yesNo ? kBoxNo : kBoxCancel;
        }
    }
    QApplication::restoreOverrideCursor();
    if (!*alive) {
        delete box.data();
        return code;  // the form went away during the run
    }
    // The list is touched only while the form's own window object still exists. The dialog pointer
    // may be stale by now, but it is only compared, not followed.
    if (!ownObject.isNull()) {
        unregisterChildDialog(dialog);
    }
    delete box.data();
    return code;
}

// Shows a box and returns at once. The answer goes to the callback through onModalDialogFinished
// as a kModal code, unlike the kBox codes messageBox returns. Closing the box through
// closeChildDialog or closeChildDialogs answers it too, with kModalNone.
void IForm::messageBoxAsync(int icon, const CStringUtf8& text, const CStringUtf8& title, bool yesNo,
                            bool stackAboveOwner, const CStringUtf8& checkText, bool checked,
                            ModalCallback callback) {
    IWindow* w = formWindow();
    const BoxOwner owner = boxOwner(w);
    IForm* ownerForm = w->isCreated() && w->isVisible() ? this : nullptr;
    IForm* skinned = createSkinnedBox(icon, text, title, yesNo, checkText, checked, ownerForm);
    if (skinned != nullptr && !skinned->formWindow()->isCreated()) {
        delete skinned;
        skinned = nullptr;
    }
    QObject* dialog = nullptr;
    QtCustomMessageBox* box = nullptr;
    if (skinned != nullptr) {
        dialog = skinned->formWindow()->qtObject();
    } else {
        box = buildQtBox(owner, icon, text, title, yesNo, checkText, checked);
        // Nobody waits here to delete the plain box, so it frees itself once closed.
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setAttribute(Qt::WA_ShowModal);
        dialog = box;
    }
    // True stands for one pushed cursor still to be popped; the list entry and the destroyed
    // handler share it.
    auto arrowHeld = std::make_shared<bool>(true);
    m_openDialogs.push_back(OpenDialog{dialog, yesNo, std::move(callback), arrowHeld});
    // A box taken along by its owner's window is destroyed without an answer.
    QObject::connect(dialog, &QObject::destroyed, [arrowHeld] { giveArrowBack(arrowHeld); });
    if (QtFormEventWatcherBase* watcher = eventWatcher()) {
        if (auto* qtDialog = qobject_cast<QDialog*>(dialog)) {
            // With the watcher as receiver the connection ends when the watcher is destroyed, so a
            // late answer does not reach it.
            QObject::connect(qtDialog, &QDialog::finished, watcher,
                             &QtFormEventWatcherBase::onModalDialogFinished);
        }
    }
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    if (skinned != nullptr) {
        // No callback of its own: the box's answer is handled by the form that opened it, through
        // the entry above, which also schedules the skinned form's deletion.
        skinned->showModal(ownerForm, nullptr, stackAboveOwner);
    } else {
        if (stackAboveOwner) {
            placeAboveOwner(owner.parent, box, 0);
        }
        box->show();
    }
}

void IForm::placeAboveOwner(IWindow* /*owner*/, QObject* /*dialog*/, int /*kind*/) {
    // Window systems here keep no chain of owned top-level windows to walk; the
    // transient parent set at the first show keeps the dialog above its owner.
}

// These short forms fix the icon and the kind of buttons. The check state is a throwaway here, as
// an empty check text means there is no check box to read.
int IForm::infoBox(const CStringUtf8& text, const CStringUtf8& title, bool stack) {
    bool checked = false;
    return messageBox(1, text, title, false, stack, {}, checked);
}
int IForm::warningBox(const CStringUtf8& text, const CStringUtf8& title, bool stack) {
    bool checked = false;
    return messageBox(2, text, title, false, stack, {}, checked);
}
int IForm::errorBox(const CStringUtf8& text, const CStringUtf8& title, bool stack) {
    bool checked = false;
    return messageBox(3, text, title, false, stack, {}, checked);
}
bool IForm::questionBox(const CStringUtf8& text, const CStringUtf8& title, bool stack) {
    bool checked = false;
    // True for an explicit yes alone; a box that was closed or destroyed counts as no.
    return messageBox(4, text, title, true, stack, {}, checked) == kBoxYes;
}
void IForm::infoBoxAsync(const CStringUtf8& text, const CStringUtf8& title, ModalCallback cb,
                         bool stack) {
    messageBoxAsync(1, text, title, false, stack, {}, false, std::move(cb));
}
void IForm::warningBoxAsync(const CStringUtf8& text, const CStringUtf8& title, ModalCallback cb,
                            bool stack) {
    messageBoxAsync(2, text, title, false, stack, {}, false, std::move(cb));
}
void IForm::errorBoxAsync(const CStringUtf8& text, const CStringUtf8& title, ModalCallback cb,
                          bool stack) {
    messageBoxAsync(3, text, title, false, stack, {}, false, std::move(cb));
}
void IForm::questionBoxAsync(const CStringUtf8& text, const CStringUtf8& title, ModalCallback cb,
                             bool stack) {
    messageBoxAsync(4, text, title, true, stack, {}, false, std::move(cb));
}
// The check state goes both ways: it sets the box's initial tick and takes the new state when the
// answer is OK.
int IForm::infoBoxWithCheck(const CStringUtf8& text, const CStringUtf8& title,
                            const CStringUtf8& checkText, bool& checked, bool stack) {
    return messageBox(1, text, title, false, stack, checkText, checked);
}
int IForm::warningBoxWithCheck(const CStringUtf8& text, const CStringUtf8& title,
                               const CStringUtf8& checkText, bool& checked, bool stack) {
    return messageBox(2, text, title, false, stack, checkText, checked);
}
int IForm::errorBoxWithCheck(const CStringUtf8& text, const CStringUtf8& title,
                             const CStringUtf8& checkText, bool& checked, bool stack) {
    return messageBox(3, text, title, false, stack, checkText, checked);
}
bool IForm::questionBoxWithCheck(const CStringUtf8& text, const CStringUtf8& title,
                                 const CStringUtf8& checkText, bool& checked, bool stack) {
    return messageBox(4, text, title, true, stack, checkText, checked) == kBoxYes;
}
// Here the check state is only the starting value; the final one reaches the callback as its
// second argument.
void IForm::infoBoxWithCheckAsync(const CStringUtf8& text, const CStringUtf8& title,
                                  const CStringUtf8& checkText, bool checked, ModalCallback cb,
                                  bool stack) {
    messageBoxAsync(1, text, title, false, stack, checkText, checked, std::move(cb));
}
void IForm::warningBoxWithCheckAsync(const CStringUtf8& text, const CStringUtf8& title,
                                     const CStringUtf8& checkText, bool checked, ModalCallback cb,
                                     bool stack) {
    messageBoxAsync(2, text, title, false, stack, checkText, checked, std::move(cb));
}
void IForm::errorBoxWithCheckAsync(const CStringUtf8& text, const CStringUtf8& title,
                                   const CStringUtf8& checkText, bool checked, ModalCallback cb,
                                   bool stack) {
    messageBoxAsync(3, text, title, false, stack, checkText, checked, std::move(cb));
}
void IForm::questionBoxWithCheckAsync(const CStringUtf8& text, const CStringUtf8& title,
                                      const CStringUtf8& checkText, bool checked, ModalCallback cb,
                                      bool stack) {
    messageBoxAsync(4, text, title, true, stack, checkText, checked, std::move(cb));
}

}  // namespace Zevaz::scl
