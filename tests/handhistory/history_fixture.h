#pragma once

// The hand history windows over the base skin as the build renders it (the lobby dialogs'
// fixture: a data model with a paused pump, screenshots under build/screenshots).

#include <memory>
#include <vector>

#include "../lobbydialogs/lobby_dialogs_fixture.h"
#include "base/text/StringUtf8.h"

namespace vztest {

// A window whose error boxes are recorded instead of shown.
template <class Window>
class Recording : public Window {
public:
    using Window::Window;
    std::vector<kel::base::CStringUtf8> errors;

protected:
    void reportError(const kel::base::CStringUtf8& text) override { errors.push_back(text); }
};

// Runs a form without blocking and keeps the code it ends with (-2 while it runs).
template <class Form>
std::shared_ptr<int> runForm(Form& form) {
    auto code = std::make_shared<int>(-2);
    form.showModal(
        nullptr, [code](int result, bool) { *code = result; }, false);
    return code;
}

}  // namespace vztest

#include "tests/datamodel/model_fixture.h"

namespace vztest {

// The base skin's loading and the screenshots of the lobby dialogs' fixture.
struct BaseSkin : LobbyDialogsTest {
    using LobbyDialogsTest::screenshot;
    using LobbyDialogsTest::SetUpTestSuite;
};

// A data model connected to a scripted lobby room, over the base skin. The window under test
// hears the model's notifications through deliver().
class HistoryRoomTest : public ModelTest {
protected:
    static void SetUpTestSuite() { BaseSkin::SetUpTestSuite(); }
    static void screenshot(QWidget* widget, const char* name) {
        BaseSkin::screenshot(widget, name);
    }

    void SetUp() override {
        model = connectTo(lobby, options());
        ASSERT_TRUE(eventually([&] { return model->lobbyServer().isReady(); }));
        pump = std::make_unique<Zevaz::cc::CNotificationPump>(model.get(), false);
        take(*model);
        lobby.clearReceived();
    }
    void TearDown() override {
        pump.reset();
        model.reset();
        lobby.stop();  // handlers of derived fixtures reach members that go first
    }

    // Hands every notification waiting in the model's queue to the sink.
    template <class Sink>
    void deliver(Sink& sink) {
        while (auto n = model->notificationQueue().takeFront())
            sink.onNotification(n.get());
    }
    // Delivers until the condition holds.
    template <class Sink>
    bool deliverUntil(Sink& sink, const std::function<bool()>& condition) {
        return eventually([&] {
            deliver(sink);
            return condition();
        });
    }

    CTestRoom lobby;
    std::unique_ptr<Zevaz::cdm::CClientDataModel> model;
    std::unique_ptr<Zevaz::cc::CNotificationPump> pump;
};

}  // namespace vztest
