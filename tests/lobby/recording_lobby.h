#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "base/text/StringUtf8.h"
#include "skins/loader/ResLoader.h"

namespace vztest {

// A lobby window with its boxes and closes recorded, over a skin of the test's own when one
// is given (else the window's own).
template <class Window>
class RecordingLobby : public Window {
public:
    template <class... Args>
    explicit RecordingLobby(Zevaz::gui::CResLoader* loader, Args&&... args)
        : Window(std::forward<Args>(args)...), m_loader(loader) {}

    Zevaz::gui::CResLoader& getResLoader() const override {
        return m_loader ? *m_loader : Window::getResLoader();
    }
    // Another skin for the next rebuild.
    void useSkin(Zevaz::gui::CResLoader* loader) { m_loader = loader; }
    int messageBox(int, const kel::base::CStringUtf8& text, const kel::base::CStringUtf8&, bool,
                   bool, const kel::base::CStringUtf8&, bool&) override {
        boxes.emplace_back(text.c_str());
        if (whileShown)
            whileShown();
        return answer;
    }
    void closeForm(int code) override {
        closes.push_back(code);
        Window::closeForm(code);
    }

    std::vector<std::string> boxes;
    std::vector<int> closes;
    int answer = 1;  // what every box answers
    // Runs while a box is shown, as the events a modal box lets through.
    std::function<void()> whileShown;

private:
    Zevaz::gui::CResLoader* m_loader;
};

}  // namespace vztest
