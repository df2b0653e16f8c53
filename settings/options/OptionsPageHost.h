#pragma once

namespace Zevaz::cdm {
class CClientDataModel;
}
namespace Zevaz::cc {
class CGameOptions;
class CNotificationPump;
}  // namespace Zevaz::cc

namespace Zevaz::forms {

// What an options page reaches besides its window: the data model and the notification pump
// its panel is made over, the player's game options it shows and changes, and whether he is
// logged in (options kept on the server are changed only then).
class IOptionsPageHost {
public:
    virtual cdm::CClientDataModel* dataModel() const = 0;
    virtual cc::CNotificationPump* notificationPump() const = 0;
    virtual cc::CGameOptions& gameOptions() const = 0;
    virtual bool isLoggedIn() const = 0;

protected:
    ~IOptionsPageHost() = default;
};

}  // namespace Zevaz::forms
