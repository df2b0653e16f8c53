// The client's entry with a stand-in main window, run by the entry tests as a child process
// under the name of the client program. It appends its arguments, and the text of every box
// it answers, to the file named by VZ_TEST_RECORD.
//   VZ_TEST_MAIN_WINDOW: "none" (no main window), "quit:<code>" (the loop ends at once with
//     that code), "wait" (ends with code 7 when a second start brings it forward).
//   VZ_TEST_BOX_ANSWER: "yes" or "no" for every modal box.

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QTimer>

#include <cstdlib>
#include <cstring>
#include <string>

#include "app/entry/AppManagerHelper.h"
#include "app/entry/ClientMain.h"
#include "app/manager/AppManager.h"
#include "controls/form/Form.h"
#include "dialogs/framework/DialogHost.h"
#include "dialogs/framework/ZevazDialogImpl.h"
#include "dialogs/web/WebFormHost.h"

namespace {

void record(const QByteArray& line) {
    QFile file(qEnvironmentVariable("VZ_TEST_RECORD"));
    if (file.open(QIODevice::Append))
        file.write(line + "\n");
}

// A main window without a layout of its own.
class StandInMainWindow : public Zevaz::gui::CWidgetZevazDialog {
public:
    StandInMainWindow(Zevaz::cdm::CClientDataModel* model, Zevaz::cc::CNotificationPump* pump,
                      int quitCode)
        : CWidgetZevazDialog(model, pump, nullptr, false), m_quitCode(quitCode) {}
    kel::base::CStringUtf8 getLayoutPath() const override { return "/stand-in-main"; }
    kel::base::CStringUtf8 getDialogType() const override { return "/stand-in-main"; }
    void loadLayout() override {
        record("window");
        // What the entry switched on for the windows before the main window.
        record(QByteArray("skinned boxes ") +
               (Zevaz::scl::useSkinnedMessageBoxes() ? "on" : "off") + ", dialog host " +
               (Zevaz::gui::dialogHost() ? "set" : "none") + ", web host " +
               (Zevaz::gui::webFormHost() ? "set" : "none"));
        if (m_quitCode >= 0)
            QTimer::singleShot(0, [code = m_quitCode] { QCoreApplication::exit(code); });
    }
    void bringToForeground() override { QCoreApplication::exit(7); }

private:
    int m_quitCode;
};

// The program's factory is above this layer; this one notes when shutdown closes the cashier.
class RecordingWindows : public Zevaz::main::CAppManagerHelper {
public:
    void destroyWebCashier() override {
        Zevaz::cc::CAppManager* manager = Zevaz::cc::appManagerInstance;
        record(QByteArray("web cashier closed, application ") +
               (QCoreApplication::instance() ? "up" : "gone") + ", data model " +
               (manager && manager->dataModel() ? "up" : "gone"));
    }
};

// Answers every modal box as the test asked, noting its text.
void answerBoxes() {
    auto* timer = new QTimer(QCoreApplication::instance());
    QObject::connect(timer, &QTimer::timeout, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        record("box " + box->text().toUtf8());
        const bool yes = qEnvironmentVariable("VZ_TEST_BOX_ANSWER") == "yes";
        QAbstractButton* button = box->button(yes ? QMessageBox::Yes : QMessageBox::No);
        if (button)
            button->click();
        else
            box->reject();
    });
    timer->start(20);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(answerBoxes)

int main(int argc, char** argv) {
    QByteArray line = "client";
    bool restartedForDump = false;
    for (int i = 1; i < argc; ++i) {
        line += " " + QByteArray(argv[i]);
        restartedForDump = restartedForDump || std::strncmp(argv[i], "-dump=", 6) == 0;
    }
    record(line);
    // A restart after the test's crash is only looked at, not run.
    if (restartedForDump)
        return 0;
    const QByteArray mode = qgetenv("VZ_TEST_MAIN_WINDOW");
    Zevaz::cc::MainWindowMaker maker;
    if (mode != "none") {
        const int quitCode = mode.startsWith("quit:") ? mode.mid(5).toInt() : -1;
        maker = [quitCode](Zevaz::cc::CAppManager& manager) {
            return std::make_unique<StandInMainWindow>(manager.dataModel(),
                                                       manager.notificationPump(), quitCode);
        };
    }
    RecordingWindows windows;
    return Zevaz::cc::clientMain(argc, argv, maker, &windows);
}
