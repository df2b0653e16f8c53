/*
 * Keeps one check box object per id in a small list and separates its life from its window's:
 * rebinding or dropping an id destroys the window only, and the object waits in its slot for the
 * next rebuild. Reads and writes look the box up through one method that answers null while no
 * window is created, which gives absent boxes their neutral answers.
 */
#include "table/window/PokerActionAreaBoxes.h"

#include "controls/checkbox/CheckBox.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

CPokerActionAreaBoxes::CPokerActionAreaBoxes(MakeBox make) : m_make(std::move(make)) {}

CPokerActionAreaBoxes::~CPokerActionAreaBoxes() = default;

scl::ICheckBox* CPokerActionAreaBoxes::box(int id) const {
    for (const Slot& slot : m_slots)
        if (slot.id == id)
            return slot.box->window().isCreated() ? slot.box.get() : nullptr;
    return nullptr;
}

scl::ICheckBox& CPokerActionAreaBoxes::rebind(int id) {
    Slot* slot = nullptr;
    for (Slot& existing : m_slots)
        if (existing.id == id)
            slot = &existing;
    if (!slot) {
        // Growing the vector may move the slots but not the boxes, which are held by pointer, so a
        // reference handed out earlier stays valid until clear().
        m_slots.push_back({id, m_make()});
        slot = &m_slots.back();
    }
    if (slot->box->window().isCreated())
        slot->box->window().destroyWindow();
    return *slot->box;
}

void CPokerActionAreaBoxes::drop(int id) {
    for (Slot& slot : m_slots)
        if (slot.id == id && slot.box->window().isCreated())
            slot.box->window().destroyWindow();
}

void CPokerActionAreaBoxes::show(int id, bool show) {
    if (scl::ICheckBox* found = box(id))
        if (found->window().isVisible() != show)
            found->window().show(show);
}

bool CPokerActionAreaBoxes::shown(int id) const {
    scl::ICheckBox* found = box(id);
    return found && found->window().isVisible();
}

bool CPokerActionAreaBoxes::checked(int id) const {
    scl::ICheckBox* found = box(id);
    return found && found->isChecked();
}

void CPokerActionAreaBoxes::setChecked(int id, bool checked) {
    if (scl::ICheckBox* found = box(id))
        found->setChecked(checked, false);
}

void CPokerActionAreaBoxes::setText(int id, const CStringUtf8& text) {
    scl::ICheckBox* found = box(id);
    if (!found)
        return;
    CStringUtf8 line = text;
    // The empty test comes first because an empty text has no last byte. "Fold" becomes "Fold\n",
    // while "Fold\n" and an empty text stay as they are.
    if (!line.isEmpty() && line.c_str()[line.byteSize() - 1] != '\n')
        line.append("\n");
    found->window().setText(line);
}

void CPokerActionAreaBoxes::clear() {
    m_slots.clear();
}

}  // namespace Zevaz::forms
