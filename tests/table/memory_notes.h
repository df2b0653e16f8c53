#pragma once
// Notes on other players kept in memory for a table window's panels and notes editor.

#include <cstdint>
#include <memory>

#include "services/notes/PlayerNotes.h"
#include "table/panels/notes/TablePlayerNotesPanels.h"

namespace vztest {

// The program's note store without its file and server, with the number of saves asked for.
class MemoryNotes : public Zevaz::forms::ITablePlayerNotes {
public:
    const Zevaz::cc::CPlayerNote* find(std::uint32_t id) const override { return store.find(id); }
    bool save(std::uint32_t id, const kel::base::CStringUtf8& name,
              const kel::base::CStringUtf8& text) override {
        ++saves;
        Zevaz::cc::CPlayerNote* note = store.find(id);
        if (note && note->note() == text)
            return false;
        if (note)
            note->setNote(text);
        else
            store.put(std::make_unique<Zevaz::cc::CPlayerNote>(id, name, text));
        return true;
    }
    bool remove(std::uint32_t id) override { return store.remove(id); }

    Zevaz::cc::CPlayerNotes store;
    int saves = 0;
};

}  // namespace vztest
