#pragma once

#include <QImage>

#include <functional>
#include <memory>
#include <utility>

#include "account/cashier/CashierServices.h"
#include "controls/button/Button.h"
#include "controls/progress/ProgressBar.h"
#include "controls/selection/SelectionArea.h"
#include "controls/static/Static.h"
#include "dialogs/framework/ZevazDialogImpl.h"
#include "dialogs/web/BanneredForm.h"
#include "services/web/NetworkClient.h"

namespace Zevaz::cdm {
class CPlayerAccountStore;
}

namespace Zevaz::forms {

using kel::base::CStringUtf8;

// The avatar page of the room in a web dialog; openers run it modally and delete it through
// this interface.
class IAvatarManagerHTMLDialog {
public:
    virtual ~IAvatarManagerHTMLDialog() = default;
    // Club 0 manages the player's own avatar.
    static std::unique_ptr<IAvatarManagerHTMLDialog> create(cdm::CClientDataModel* dataModel,
                                                            cc::CNotificationPump* pump,
                                                            std::uint32_t clubId);
    virtual scl::IForm& form() = 0;
};

class CAvatarManagerHTMLDialogImpl : public CWidgetBanneredDialog, public IAvatarManagerHTMLDialog {
public:
    CAvatarManagerHTMLDialogImpl(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                                 std::uint32_t clubId);
    CStringUtf8 getLayoutPath() const override;
    void createBanner() override;
    scl::IForm& form() override { return *this; }
    std::uint32_t avatarClubId() const { return m_clubId; }

private:
    std::uint32_t m_clubId;
};

// The size a picture is shown and sent at: within limit by limit pixels, proportions kept.
QSize fitAvatarPicture(const QSize& size, int limit = 640);
// The part of the picture a selection on its shown (scaled) form covers, in the picture's
// own pixels.
scl::CPosition avatarCropRect(const scl::CPosition& shownSelection, int pictureWidth,
                              int shownWidth);

// The native avatar manager: a picture chosen (decoded and fitted before it is kept), the part
// to keep marked with the avatar's proportions, previews, and the upload of the part as JPEG
// to the room's avatar service with progress. The file chooser is injectable.
class CAvatarManagerDialog : public gui::CWidgetZevazDialog,
                             public scl::IButtonEvents,
                             public scl::ISelectionAreaEvents,
                             public cc::INetworkClientEvents {
public:
    static constexpr int kChooseId = 12000;
    static constexpr int kUploadId = 12001;
    static constexpr int kMaxSide = 640;
    static constexpr std::int32_t kAvatarWanted = 57;
    // Picks a picture: false when the chosen file is no picture, an empty image on cancel.
    using ImageChooser = std::function<bool(QImage& image)>;

    // The account tells the player's avatar, whose kept copy an upload replaces.
    CAvatarManagerDialog(cdm::CClientDataModel* model, cc::CNotificationPump* pump,
                         CCashierServices services, const cdm::CPlayerAccountStore& account,
                         const QImage& picture = QImage());
    ~CAvatarManagerDialog() override;

    CStringUtf8 getLayoutPath() const override;
    CStringUtf8 getDialogType() const override { return getLayoutPath(); }
    void loadLayout() override;
    void createControls() override;
    bool canClose(int code) override;
    void onButtonClicked(scl::IButton* button) override;
    void onSelectionChanged(scl::CSelectionArea* area, scl::CPosition selection) override;
    void onRequestProgress(cc::CNetworkClient* client, cc::CNetworkRequest* request,
                           std::int64_t done, std::int64_t total) override;
    void onRequestCompleted(cc::CNetworkClient* client, cc::CNetworkRequest* request, bool success,
                            const CStringUtf8& text) override;

    bool setPicture(const QImage& image);
    bool setPictureFromFile(const CStringUtf8& path);
    void updatePreviews();
    void choosePicture();
    void upload();
    // The part of the picture that is sent.
    QImage croppedPicture() const;

    void setImageChooser(ImageChooser chooser) { m_chooseImage = std::move(chooser); }
    bool isUploading() const { return m_uploading; }
    const QImage& editedImage() const { return m_editedImage; }
    scl::IButton& uploadButton() { return *m_upload; }
    scl::CSelectionArea* selectionArea() const { return m_selection.get(); }
    scl::IProgressBar& progressBar() { return *m_progress; }

private:
    void postAvatarWanted();
    CStringUtf8 localAvatarPath() const;

    CCashierServices m_services;
    const cdm::CPlayerAccountStore& m_account;
    QImage m_editedImage;
    bool m_uploading = false;
    ImageChooser m_chooseImage;
    std::unique_ptr<scl::IButton> m_close;
    std::unique_ptr<scl::IButton> m_choose;
    std::unique_ptr<scl::IButton> m_upload;
    std::unique_ptr<scl::IStatic> m_info;
    std::unique_ptr<scl::IStatic> m_picture;
    std::unique_ptr<scl::IStatic> m_progressBackground;
    std::unique_ptr<scl::IProgressBar> m_progress;
    std::unique_ptr<scl::IStatic> m_seatPreview;
    std::unique_ptr<scl::IStatic> m_avatarPreview;
    std::unique_ptr<scl::IStatic> m_avatarMask;
    std::unique_ptr<scl::CSelectionArea> m_selection;
    bool m_hasProgressBackground = false;
    bool m_hasProgress = false;
};

}  // namespace Zevaz::forms
