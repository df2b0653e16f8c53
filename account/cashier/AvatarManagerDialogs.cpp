/*
 * Lets a player change an avatar, either on a web page inside a bannered dialog or in a native
 * window that crops and uploads a picture. In the native window a picture from the opener, the
 * chooser or the local copy passes through setPicture, which shrinks it into m_editedImage. The
 * selection area marks a part of the shown picture, and croppedPicture turns that mark into
 * picture pixels for both the previews and the upload. m_uploading ties the busy cursor, the
 * disabled upload button and the progress controls together from upload until onRequestCompleted.
 */
#include "account/cashier/AvatarManagerDialogs.h"

#include "account/AccountStyles.h"

#include <QApplication>

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPixmap>
#include <cmath>

#include "config/strings/GlobalStrings.h"
#include "datamodel/account/PlayerAccountStore.h"
#include "datamodel/model/ModelBasics.h"
#include "datamodel/model/Notification.h"
#include "datamodel/session/LobbySessionStore.h"
#include "dialogs/avatars/Avatars.h"
#include "dialogs/web/WebFormHost.h"
#include "services/common/QtText.h"

namespace Zevaz::forms {

namespace {

// Used for the progress controls, which stay out of sight until upload shows them.
constexpr std::uint32_t kHiddenStyle = 0x40;

// A null picture gives an image without a pixmap, so callers need no check of their own.
scl::CImage toSkinImage(const QImage& image) {
    scl::CImage out;
    if (!image.isNull())
        out.setPixmap(QPixmap::fromImage(image));
    return out;
}

// The old cells are dropped first and the image becomes a strip of one by one, so cell 0, 0 is the
// whole picture.
void showSingleImage(scl::IStatic& control, const scl::CImage& image) {
    control.images().clear();
    control.images().split(image, 1, 1);
    control.setImageCell(0, 0);
}

}  // namespace

// ---- web ----

std::unique_ptr<IAvatarManagerHTMLDialog> IAvatarManagerHTMLDialog::create(
    cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump, std::uint32_t clubId) {
    auto dialog = std::make_unique<CAvatarManagerHTMLDialogImpl>(dataModel, pump, clubId);
    // The caller owns the dialog through the returned pointer, so the dialog must not delete
    // itself as well; it would be freed twice.
    dialog->setDeleteWhenFinished(false);
    return dialog;
}

CAvatarManagerHTMLDialogImpl::CAvatarManagerHTMLDialogImpl(cdm::CClientDataModel* dataModel,
                                                           cc::CNotificationPump* pump,
                                                           std::uint32_t clubId)
    : CWidgetBanneredDialog(dataModel, pump, "/avatar_mngr", {}, nullptr, "change-avatar", nullptr),
      m_clubId(clubId) {}

CStringUtf8 CAvatarManagerHTMLDialogImpl::getLayoutPath() const {
    return gui::layoutVariant(m_layoutPath);
}

void CAvatarManagerHTMLDialogImpl::createBanner() {
    CWidgetBanneredDialog::createBanner();
    // Club 0 leaves the address as the base made it. The base has to run first, because the checks
    // and the query item work on the banner it creates.
    if (m_clubId == 0 || !bannerWindowExists() || !hasPageAddress())
        return;
    setSourceQueryItem("clubId", CStringUtf8::fromUInt32(m_clubId));
    // Comes after the query item is set, so that the banner is initialised with the club already
    // in its address.
    gui::initBanner(*banner(), modelBasics());
}

// ---- native ----

QSize fitAvatarPicture(const QSize& size, int limit) {
    // A picture that already fits keeps its size, so small pictures are not enlarged.
    if (size.width() <= limit && size.height() <= limit)
        return size;
    // The side that exceeds the limit by the larger ratio becomes exactly the limit, and the other
    // is divided by the same ratio. With a limit of 640, 1280 by 960 gives rw 2 and rh 1.5, so the
    // result is 640 by 480; 600 by 1200 gives rh 1.875 and becomes 320 by 640.
    const double rw = size.width() / static_cast<double>(limit);
    const double rh = size.height() / static_cast<double>(limit);
    if (rw >= rh)
        return {limit, static_cast<int>(std::lround(size.height() / rw))};
    return {static_cast<int>(std::lround(size.width() / rh)), limit};
}

// Both axes use the factor of the width, which holds only while the picture is shown with its
// proportions kept. A picture 640 wide shown 320 wide has factor 2, so a selection at 10, 20 of
// size 100 by 120 becomes 20, 40 of size 200 by 240. The casts cut fractions off towards zero.
scl::CPosition avatarCropRect(const scl::CPosition& shownSelection, int pictureWidth,
                              int shownWidth) {
    // Without a shown width there is no scale to undo and nothing to divide by, so the selection
    // is taken as picture pixels.
    if (shownWidth <= 0)
        return shownSelection;
    const double factor = pictureWidth / static_cast<double>(shownWidth);
    return scl::CPosition(
        static_cast<int>(shownSelection.x * factor), static_cast<int>(shownSelection.y * factor),
        static_cast<int>(shownSelection.w * factor), static_cast<int>(shownSelection.h * factor));
}

// Only the control objects are made here; their windows come in createControls. A picture passed
// in is held at its full size until loadLayout puts it through setPicture. The account is kept by
// reference and must outlive the dialog.
CAvatarManagerDialog::CAvatarManagerDialog(cdm::CClientDataModel* model,
                                           cc::CNotificationPump* pump, CCashierServices services,
                                           const cdm::CPlayerAccountStore& account,
                                           const QImage& picture)
    : CWidgetZevazDialog(model, pump, nullptr, true),
      m_services(std::move(services)),
      m_account(account),
      m_editedImage(picture),
      m_close(scl::IButton::create(kind(), this)),
      m_choose(scl::IButton::create(kind(), this)),
      m_upload(scl::IButton::create(kind(), this)),
      m_info(scl::IStatic::create(kind())),
      m_picture(scl::IStatic::create(kind())),
      m_progressBackground(scl::IStatic::create(kind())),
      m_progress(scl::IProgressBar::create(kind(), 1)),
      m_seatPreview(scl::IStatic::create(kind())),
      m_avatarPreview(scl::IStatic::create(kind())),
      m_avatarMask(scl::IStatic::create(kind())) {
    // The crop is scaled by the width alone, so the picture must not be stretched to the shape of
    // its control.
    if (auto* shown = dynamic_cast<scl::CWidgetStatic*>(m_picture.get()))
        shown->setKeepAspectRatio(true);
}

CAvatarManagerDialog::~CAvatarManagerDialog() {
    // The requests report back to this dialog, so they are dropped before it goes; a later
    // callback would reach a destroyed object.
    m_services.network.dropRequests(this);
    // Qt keeps override cursors on a stack, so the one upload pushed must be popped once and no
    // more. The flag is still set only if onRequestCompleted has not done it.
    if (m_uploading)
        QApplication::restoreOverrideCursor();
}

CStringUtf8 CAvatarManagerDialog::getLayoutPath() const {
    return gui::layoutVariant("/avatar_mngr");
}

void CAvatarManagerDialog::createControls() {
    CWidgetZevazDialog::createControls();
    gui::CResLoader& loader = getResLoader();
    const CStringUtf8 path = getLayoutPath();
    setText(getString("dlg.avatar-mngr.caption"));
    loader.createButton(this, kChooseId, path + "/btn_load_file", kAccountHoverButtonStyle,
                        getString("dlg.avatar-mngr.btn-choose"), m_choose.get());
    loader.createButton(this, kUploadId, path + "/btn_post_image", kAccountHoverButtonStyle,
                        getString("dlg.avatar-mngr.btn-upload"), m_upload.get());
    loader.createStatic(this, 12002, path + "/label_info", 0, getString("dlg.avatar-mngr.lbl-info"),
                        m_info.get());
    loader.createStatic(this, 12003, path + "/picture", 0, {}, m_picture.get());
    // The progress background is optional: an XML error means the layout does without it, and the
    // flag keeps later code away from a window that was never created.
    try {
        loader.createStatic(this, -1, path + "/label-progressbkgnd", kHiddenStyle, {},
                            m_progressBackground.get());
        m_hasProgressBackground = true;
    } catch (const kel::base::xml::EXmlException&) {
        m_hasProgressBackground = false;
    }
    try {
        loader.createProgressBar(this, -1, path + "/progress-bar", kHiddenStyle, m_progress.get());
        m_hasProgress = true;
    } catch (const kel::base::xml::EXmlException&) {
        // Without a bar the background just made is taken away again, so after this step a
        // background implies a bar.
        m_hasProgress = false;
        if (m_hasProgressBackground)
            m_progressBackground->window().destroyWindow();
        m_hasProgressBackground = false;
    }
    loader.createButton(this, 0, path + "/btn_cancel", kAccountButtonStyle,
                        getString("common-string.button.close"), m_close.get());
    loader.createStatic(this, 12004, path + "/st-seat-preview", 0, {}, m_seatPreview.get());
    // The avatar preview and its mask are children of the seat preview's window, so that window
    // has to be created before them.
    loader.createStatic(&m_seatPreview->window(), 12005,
                        path + "/st-seat-preview/st-avatar-preview", 0, {}, m_avatarPreview.get());
    loader.createStatic(&m_seatPreview->window(), -1, path + "/st-seat-preview/st-avatar-mask", 0,
                        {}, m_avatarMask.get());
    // The mask serves only as a source of pixels for updatePreviews, so its own control stays
    // hidden.
    m_avatarMask->window().show(false);
    // Made once: if the controls are created again, the existing area stays, together with the
    // minimum size it was given.
    if (!m_selection) {
        m_selection = std::make_unique<scl::CSelectionArea>(&m_picture->control(), this);
        m_selection->create(this, {}, m_picture->window().font(), 0, -1);
        m_selection->setFocus();
        // The proportions of the avatar in the main window.
        scl::CPosition avatar;
        bool found = false;
        if (gui::IWebFormHost* host = gui::webFormHost(); host && host->mainWindow()) {
            try {
                found =
                    loader.loadRect(host->mainWindow()->getLayoutPath() + "/player-avatar", avatar);
            } catch (const kel::base::xml::EXmlException&) {
                found = false;
            }
        }
        // Reached when there is no main window to ask or its layout yields no avatar rectangle;
        // the user info panel's layout is the second source.
        if (!found) {
            try {
                found = loader.loadRect(gui::layoutVariant("/user-info-panel") + "/player-avatar",
                                        avatar);
            } catch (const kel::base::xml::EXmlException&) {
                found = false;
            }
        }
        // An empty rectangle has no proportions to offer. If neither layout gives a positive size,
        // the selection area gets no minimum.
        if (found && avatar.w > 0 && avatar.h > 0)
            m_selection->setMinimumSize(avatar.w, avatar.h);
    }
}

CStringUtf8 CAvatarManagerDialog::localAvatarPath() const {
    // Avatar 0 gives an empty path, which the callers read as no local copy. Without a data model
    // the account is not asked at all.
    const std::uint32_t avatar = dataModel() ? m_account.details().avatar : 0;
    if (avatar == 0)
        return {};
    return gui::avatarLocalPath(m_services.dataFolder, avatar);
}

void CAvatarManagerDialog::loadLayout() {
    // After a failed layout the controls used below cannot be relied on, so nothing more is done.
    if (!layOutOrClose([this] { CWidgetZevazDialog::loadLayout(); }))
        return;
    bool shown = false;
    // A picture from the opener, or one still held when the layout is loaded again, goes before
    // the local copy of the current avatar.
    if (m_editedImage.isNull()) {
        const CStringUtf8 path = localAvatarPath();
        shown = !path.isEmpty() && setPictureFromFile(path);
    } else {
        shown = setPicture(m_editedImage);
    }
    // Upload opens only when a picture is really shown. With no readable local copy it stays
    // disabled until the player chooses one.
    m_upload->window().setEnabled(shown);
}

bool CAvatarManagerDialog::setPicture(const QImage& image) {
    if (image.isNull())
        return false;
    const QSize fitted = fitAvatarPicture(image.size(), kMaxSide);
    // The fitted size already has the picture's proportions, so Qt is told to take it as it is and
    // not to fit a second time.
    m_editedImage = fitted == image.size()
                        ? image
                        : image.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // The picture is kept even when there is no window yet, and loadLayout shows it later. False
    // therefore means not shown, not that the picture was refused.
    if (!m_picture->window().isCreated())
        return false;
    showSingleImage(*m_picture, toSkinImage(m_editedImage));
    // The old mark belongs to the previous picture, so it is reset before the previews are cut
    // from the new one.
    if (m_selection)
        m_selection->resetSelection();
    updatePreviews();
    return true;
}

bool CAvatarManagerDialog::setPictureFromFile(const CStringUtf8& path) {
    if (path.isEmpty())
        return false;
    QImageReader reader(cc::toQString(path));
    const QImage image = reader.read();
    // A file that is missing or cannot be decoded gives a null image and leaves the current
    // picture untouched.
    return !image.isNull() && setPicture(image);
}

QImage CAvatarManagerDialog::croppedPicture() const {
    // Without a selection area the whole picture counts as the part to keep.
    if (!m_selection || m_editedImage.isNull())
        return m_editedImage;
    auto* picture = dynamic_cast<scl::CWidgetStatic*>(m_picture.get());
    // The selection is measured on the picture as drawn, so the drawn width sets the scale. For
    // another kind of control the picture's own width is used, which makes the factor 1.
    const int shownWidth = picture ? picture->imageRectInParent().w : m_editedImage.width();
    const scl::CPosition crop =
        avatarCropRect(m_selection->selectionInImage(), m_editedImage.width(), shownWidth);
    // A selection of 0 by 0 makes a null rectangle, and for that QImage::copy returns the whole
    // picture.
    return m_editedImage.copy(crop.x, crop.y, crop.w, crop.h);
}

void CAvatarManagerDialog::updatePreviews() {
    // There is nothing to draw without a picture, and no size to scale to before the preview has
    // its window.
    if (m_editedImage.isNull() || !m_avatarPreview->window().isCreated())
        return;
    const scl::CPosition rect = m_avatarPreview->window().getClientRect();
    scl::CImage shown;
    // Starts from the same crop that upload encodes, so the preview and the sent picture cover the
    // same part.
    toSkinImage(croppedPicture()).scaled(rect.w, rect.h, shown);
    // A mask without a picture leaves the crop as it is. The composed result goes into a second
    // image because shown is the source.
    if (m_avatarMask->images().hasCell(0, 0)) {
        scl::CImage masked;
        shown.compose(m_avatarMask->images().cellAt(0, 0), masked);
        shown = masked;
    }
    showSingleImage(*m_avatarPreview, shown);
}

// The selection passed in is not used, because croppedPicture asks the area for its position
// within the drawn image.
void CAvatarManagerDialog::onSelectionChanged(scl::CSelectionArea* /*area*/,
                                              scl::CPosition /*selection*/) {
    updatePreviews();
}

void CAvatarManagerDialog::choosePicture() {
    QImage image;
    bool usable = false;
    if (m_chooseImage) {
        usable = m_chooseImage(image);
    } else {
        usable = chooseImageFile(*this, image);
    }
    if (!usable) {
        errorBox(getString("dlg.avatar-mngr.err.wrong-image"),
                 getString("dlg.messagebox-caption.error"));
        return;
    }
    // Usable but empty is a cancelled choice: the earlier picture and the state of the upload
    // button stay as they were.
    if (image.isNull())
        return;
    m_upload->window().setEnabled(setPicture(image));
}

// Ids other than these two do nothing here, among them the 0 of the close button.
void CAvatarManagerDialog::onButtonClicked(scl::IButton* button) {
    const int id = button->window().controlId();
    if (id == kChooseId)
        choosePicture();
    else if (id == kUploadId)
        upload();
}

void CAvatarManagerDialog::upload() {
    if (m_editedImage.isNull()) {
        errorBox(getString("dlg.avatar-mngr.err.wrong-image"),
                 getString("dlg.messagebox-caption.error"));
        return;
    }
    try {
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        // The message is a string key, because the handler at the end passes what() to getString.
        if (!croppedPicture().save(&buffer, "JPEG", 75) || jpeg.isEmpty())
            throw kel::base::ELogicError("res-loader.error.invalid-img-file");
        const CStringUtf8 address = gui::endpointUrl(modelBasics(), "AvatarManagementURL");
        auto request =
            std::make_unique<cc::CNetworkRequest>(cc::CNetworkRequest::kindPost, address);
        request->addFormField("locale", globalStrings().currentQualifier());
        // The session's authentication goes only over an encrypted connection.
        const bool secure = address.toLower().startsWith("https://");
        request->addFormField("auth", secure && modelBasics()
                                          ? modelBasics()->session().sessionText()
                                          : CStringUtf8());
        request->addFormField("channel", "clients");
        request->addFormFile("avatarimg", jpeg.constData(), jpeg.size(), "thefilename.jpg",
                             "image/jpeg");
        // The flag is set before the request starts, so a completion that arrives at once finds
        // the state it has to undo.
        m_uploading = true;
        m_upload->window().setEnabled(false);
        if (m_hasProgressBackground)
            m_progressBackground->window().show(true);
        if (m_hasProgress)
            m_progress->control().controlWindow()->show(true);
        QApplication::setOverrideCursor(Qt::BusyCursor);
        // The local copy goes before the outcome is known, so onRequestCompleted calls
        // postAvatarWanted after a failure as well.
        if (gui::isLoggedIn(modelBasics())) {
            const CStringUtf8 path = localAvatarPath();
            if (!path.isEmpty())
                QFile::remove(cc::toQString(path));
        }
        // Ownership of the request passes to the network client here; its progress and result come
        // back through the two onRequest methods.
        m_services.network.executeRequest(request.release(), this, true);
    } catch (const std::exception& e) {
        warningBox(getString(e.what()), getString("dlg.messagebox-caption.error"));
    }
}

void CAvatarManagerDialog::onRequestProgress(cc::CNetworkClient* /*client*/,
                                             cc::CNetworkRequest* /*request*/, std::int64_t done,
                                             std::int64_t total) {
    if (!m_hasProgress)
        return;
    // The total comes with each report, so the range is set again before the value that is
    // measured against it.
    m_progress->setMinimum(0);
    m_progress->setMaximum(static_cast<int>(total));
    m_progress->setValue(static_cast<int>(done));
}

void CAvatarManagerDialog::postAvatarWanted() {
    cdm::IDataModelBasics* model = modelBasics();
    // The model is used directly after this check, so isLoggedIn has to be false for a null model
    // too.
    if (!gui::isLoggedIn(model))
        return;
    const std::uint32_t avatar = m_account.details().avatar;
    if (avatar != 0)
        model->postNotification(std::make_unique<cdm::CNotification>(kAvatarWanted, avatar));
}

void CAvatarManagerDialog::onRequestCompleted(cc::CNetworkClient* /*client*/,
                                              cc::CNetworkRequest* /*request*/, bool success,
                                              const CStringUtf8& text) {
    // The cursor is restored before the flag is cleared, since the flag is the only record that
    // one was set.
    if (m_uploading)
        QApplication::restoreOverrideCursor();
    m_uploading = false;
    m_upload->window().setEnabled(true);
    if (m_hasProgressBackground)
        m_progressBackground->window().show(false);
    if (m_hasProgress)
        m_progress->control().controlWindow()->show(false);
    postAvatarWanted();
    // On failure the text is looked up as a string key, just like the exception texts in upload.
    if (success)
        infoBoxAsync(getString("dlg.avatar-mngr.success-sending"),
                     getString("dlg.avatar-mngr.caption"), [](int, bool) {});
    else
        errorBoxAsync(getString(text), getString("dlg.avatar-mngr.caption"), nullptr);
}

bool CAvatarManagerDialog::canClose(int /*code*/) {
    if (!m_uploading)
        return true;
    // The close goes through at once only if cancelling calls onRequestCompleted before it
    // returns, since that clears m_uploading. Otherwise the window stays open, and a close after
    // the completion succeeds.
    m_services.network.cancelRequests(this);
    return !m_uploading;
}

}  // namespace Zevaz::forms
