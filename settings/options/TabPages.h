#pragma once

#include <memory>
#include <vector>

#include "controls/window/Window.h"
#include "skins/loader/ResLoader.h"

namespace Zevaz::forms {

// The pages of a tabbed settings window: each made when its tab is first pressed, placed in
// the window and owned by it, in the order they were made.
template <class Page>
class CTabPages {
public:
    struct CEntry {
        int tabId;
        std::unique_ptr<Page> page;
    };

    ~CTabPages() { clear(); }

    Page* find(int tabId) const {
        for (const CEntry& entry : m_entries)
            if (entry.tabId == tabId)
                return entry.page.get();
        return nullptr;
    }
    // Places the page in the parent; it is kept only when its window could be made.
    void add(gui::CResLoader& loader, scl::IWindow* parent, int tabId, std::unique_ptr<Page> page) {
        if (!page)
            return;
        loader.createPanel(parent, -1, 0, page.get());
        if (page->isCreated())
            m_entries.push_back({tabId, std::move(page)});
    }
    // Closes every page with -1 and deletes it. The list is emptied first, so that nothing a
    // closing page does can reach a half-cleared list.
    void clear() {
        std::vector<CEntry> doomed;
        doomed.swap(m_entries);
        for (CEntry& entry : doomed)
            if (entry.page->isCreated())
                entry.page->closeForm(-1);
    }
    // The window closes: each page with the window's code, then all are deleted.
    void close(int code) {
        for (CEntry& entry : m_entries)
            if (entry.page->isCreated())
                entry.page->closeForm(code);
        clear();
    }
    bool canClose(int code) {
        for (CEntry& entry : m_entries)
            if (!entry.page->canClose(code))
                return false;
        return true;
    }

    std::vector<CEntry>& entries() { return m_entries; }
    const std::vector<CEntry>& entries() const { return m_entries; }
    std::size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }

private:
    std::vector<CEntry> m_entries;
};

}  // namespace Zevaz::forms
