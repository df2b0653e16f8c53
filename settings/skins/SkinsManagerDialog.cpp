/*
 * Runs the options page on which a player picks a skin for each kind, sees the choices stacked in
 * a preview and applies them to one table or to all. kKinds ties a kind to its controls, list and
 * preview layer. Table and felt are chosen by check boxes, the other kinds by a numbered button
 * with a pop-up chooser, or by an embedded chooser when the layout has no such buttons.
 * shownChoice hides that difference from refreshPreviews and applySkins. Clicks change the page
 * alone; applySkins sets the skins, posts a notification and saves the defaults when all tables
 * are meant.
 */
#include "settings/skins/SkinsManagerDialog.h"

#include <QFileInfo>
#include <map>

#include "app/manager/AppDialogs.h"
#include "app/manager/TableWindow.h"
#include "base/text/Exceptions.h"
#include "config/strings/GlobalStrings.h"
#include "controls/form/Activation.h"
#include "datamodel/model/ModelBasics.h"
#include "datamodel/model/Notification.h"
#include "datamodel/tables/TablesStore.h"
#include "dialogs/framework/DialogForm.h"
#include "services/common/QtText.h"
#include "services/settings/AppSettings.h"
#include "settings/SettingsControls.h"
#include "settings/skins/SelectSkinPanel.h"
#include "skins/managers/SkinsList.h"
#include "skins/managers/SkinsManagers.h"
#include "skins/providers/ResDataProvider.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

constexpr std::uint32_t kExclusiveStyle = 0x100;
// The first box of an exclusive group starts it, so that each kind is a group of its own.
constexpr std::uint32_t kStartsGroupStyle = 0x2100;
constexpr std::int32_t kTableSkinsChanged = 2;

struct CKindInfo {
    const char* control;
    // Control n gets the id idBase + n. onButtonClicked finds the kind again from these ranges, so
    // they must not overlap: with bases 100 apart, kMaxNumbered may be 100 at most.
    int idBase;
    // True when the choice is read from m_boxes, false when it comes from m_buttons or an embedded
    // chooser.
    bool checkBoxes;
    int chooser;  // CSelectSkinPanel kind, -1 for none
    // Index into m_previews. Background has 0, felt 1 and table 2, which is not the order of the
    // rows in kKinds.
    int previewLayer;
    // A function rather than a reference, so that the list is fetched when it is used and not
    // while this table is being initialized.
    gui::CSkinsList& (*list)();
};

// Indexed by the dialog's kind constants, so the rows must stand in the order of those constants.
const CKindInfo kKinds[CSkinsManagerDialog::kKindCount] = {
    {"/chk_table_skin", 46200, true, -1, 2, &gui::tableSkinsList},
    {"/chk_felt_skin", 46300, true, -1, 1, &gui::feltSkinsList},
    {"/btn_background", 46400, false, CSelectSkinPanel::kBackground, 0,
     &gui::tableBackgroundSkinsList},
    {"/btn_card_face", 46500, false, CSelectSkinPanel::kCardFace, 4, &gui::cardsSkinsList},
    {"/btn_card_back", 46600, false, CSelectSkinPanel::kCardBack, 3, &gui::cardBackSkinsList},
};

// The order the previews are drawn in.
constexpr int kPreviewOrder[] = {CSkinsManagerDialog::kBackground, CSkinsManagerDialog::kFelt,
                                 CSkinsManagerDialog::kTable, CSkinsManagerDialog::kCardFace,
                                 CSkinsManagerDialog::kCardBack};

struct CTextInfo {
    const char* path;
    const char* key;
};
// m_texts holds one static per row at the same index, and createControls walks both together.
const CTextInfo kTexts[] = {
    {"/st_header", "dlg.skinsmanager.st-header"},
    {"/st_description", "dlg.skinsmanager.st-description"},
    {"/st_table_skin", "dlg.skinsmanager.st-table-skin"},
    {"/st_felt_skin", "dlg.skinsmanager.st-felt-skin"},
    {"/st_background_skin", "dlg.skinsmanager.st-background-skin"},
    {"/st_card_face_skin", "dlg.skinsmanager.st-card-face-skin"},
    {"/st_card_back_skin", "dlg.skinsmanager.st-card-back-skin"},
    {"/st_apply_to", "dlg.skinsmanager.st-apply-to"},
    {"/st_common_settings", "dlg.skinsmanager.st-common-settings"},
    {"/st_preview", "dlg.skinsmanager.st-preview"},
};

// Maps a table id to its open page without owning it: the constructor enters the page and the
// destructor takes it out. The local static is built on first use, whatever the initialization
// order of other files.
std::map<std::uint32_t, CSkinsManagerDialog*>& registry() {
    static std::map<std::uint32_t, CSkinsManagerDialog*> pages;
    return pages;
}

CStringUtf8 skinNumber(int n) {
    return CStringUtf8(std::to_string(n).c_str());
}

// Runs the action on the kind's registry of managers.
template <class Action>
void withRegistry(int kind, Action action) {
    // The callers pass generic lambdas, so the registries need no common base type. The default
    // branch serves the card backs.
    switch (kind) {
        case CSkinsManagerDialog::kTable:
            action(gui::tableSkinsManagers());
            break;
        case CSkinsManagerDialog::kFelt:
            action(gui::feltSkinsManagers());
            break;
        case CSkinsManagerDialog::kBackground:
            action(gui::tableBackgroundSkinsManagers());
            break;
        case CSkinsManagerDialog::kCardFace:
            action(gui::cardsSkinsManagers());
            break;
        default:
            action(gui::cardBackSkinsManagers());
            break;
    }
}

// The kind's manager for a table (its own, else the default one).
gui::CSkinsManagerBase* managerOf(int kind, std::uintptr_t key) {
    gui::CSkinsManagerBase* found = nullptr;
    withRegistry(kind, [&](auto& registry) { found = registry.getManager(key); });
    return found;
}

void createManagerFor(int kind, std::uintptr_t key) {
    withRegistry(kind, [&](auto& registry) { registry.createManager(key); });
}

void setSkinForAll(int kind, const CStringUtf8& folder) {
    withRegistry(kind, [&](auto& registry) { registry.setSkinForAll(folder); });
}

// The entry's folder, null for an index outside the kind's list.
const gui::CSkinInfo* entryOf(int kind, int index) {
    // The kind is not checked and must be a valid row of kKinds. The pointer reaches into the list
    // itself, so it is good only while that list stays unchanged.
    const auto& skins = kKinds[kind].list().skins();
    return index >= 0 && index < static_cast<int>(skins.size())
               ? &skins[static_cast<std::size_t>(index)]
               : nullptr;
}

// A missing attribute and one that is no number both give -1, which onCheckBoxClicked takes as "no
// default". The text "3" gives 3.
int intAttribute(const kel::base::xml::CXmlElem& node, const char* name) {
    if (!node.hasAttribute(name))
        return -1;
    bool ok = false;
    const int value = cc::toQString(kel::base::xml::xmlNodeText(node.attribute(name))).toInt(&ok);
    return ok ? value : -1;
}

}  // namespace

CSkinsManagerDialog* CSkinsManagerDialog::instance(
    cdm::CClientDataModel* model, cc::CNotificationPump* pump, const cdm::CTablesStore* tables,
    cc::CAppDialogs& dialogs, const CStringUtf8& contentFolder, std::uint32_t tableId,
    const CStringUtf8& layoutPath) {
    // There is one page per table id. A page that is already there comes back as it is, and the
    // other arguments, the layout path among them, are ignored.
    if (CSkinsManagerDialog* page = find(tableId))
        return page;
    // Owned by the options window.
    return new CSkinsManagerDialog(model, pump, tables, dialogs, contentFolder, tableId,
                                   layoutPath);
}

CSkinsManagerDialog* CSkinsManagerDialog::find(std::uint32_t tableId) {
    const auto found = registry().find(tableId);
    return found == registry().end() ? nullptr : found->second;
}

// The control objects exist from here on, but their windows come with createControls, which is why
// other methods ask isCreated first. The tables store may be null; the dialogs object is held by
// reference and must outlive the page.
CSkinsManagerDialog::CSkinsManagerDialog(cdm::CClientDataModel* model, cc::CNotificationPump* pump,
                                         const cdm::CTablesStore* tables, cc::CAppDialogs& dialogs,
                                         CStringUtf8 contentFolder, std::uint32_t tableId,
                                         const CStringUtf8& layoutPath)
    : COptionsDialogPage(model, pump, layoutPath),
      m_tables(tables),
      m_dialogs(dialogs),
      m_contentFolder(std::move(contentFolder)),
      m_tableId(tableId),
      m_applyThis(scl::ICheckBox::create(kind(), this)),
      m_applyAll(scl::ICheckBox::create(kind(), this)),
      m_cardsWithoutOverlapping(scl::ICheckBox::create(kind(), this)),
      m_hideAvatars(scl::ICheckBox::create(kind(), this)),
      m_comment(scl::IStatic::create(kind())),
      m_status(scl::IStatic::create(kind())),
      m_progressBackground(scl::IStatic::create(kind())),
      m_skinsList(std::make_unique<scl::CListBox>(this)),
      m_progress(scl::IProgressBar::create(kind(), 1)) {
    for (auto& preview : m_previews)
        preview = scl::IStatic::create(kind());
    for (std::size_t i = 0; i < std::size(kTexts); ++i)
        m_texts.push_back(scl::IStatic::create(kind()));
    registry().emplace(tableId, this);
    // The state icons and previews must see the skin files as they are now.
    gui::setFileInfoCaching(false);
}

CSkinsManagerDialog::~CSkinsManagerDialog() {
    const auto found = registry().find(m_tableId);
    // emplace leaves an existing entry alone, so a second page with the same id would not be the
    // registered one; the comparison keeps it from removing the other's entry.
    if (found != registry().end() && found->second == this)
        registry().erase(found);
    // The choosers' callbacks capture this page, so the panels go before its members do.
    for (gui::CPanelRef<gui::IZevazPanel>& chooser : m_embedded)
        deletePanel(chooser);
    deleteNumbered();
    gui::setFileInfoCaching(true);
}

CStringUtf8 CSkinsManagerDialog::getCaption() const {
    return getString("dlg.skinsmanager.caption");
}

// Gives null for a kind that is served by buttons, since a dynamic_cast of null is null.
CSelectSkinPanel* CSkinsManagerDialog::embedded(int kind) const {
    return dynamic_cast<CSelectSkinPanel*>(m_embedded[static_cast<std::size_t>(kind)].get());
}

scl::CPoint CSkinsManagerDialog::logoOffset(const scl::CSize& logo, const scl::CSize& target) {
    if (logo.w == target.w && logo.h == target.h)
        return scl::CPoint(0, 0);
    // A 100 by 50 logo on a 300 by 200 target lands at (100, 75). A logo larger than the target
    // gets negative offsets, so it is centred and its edges fall outside: 102 by 102 on 100 by 100
    // gives (-1, -1), which becomes (-2, -1) below.
    scl::CPoint at((target.w - logo.w) / 2, (target.h - logo.h) / 2);
    // (-1, -1) would ask the drawing to clear the target first.
    if (at.x == -1 && at.y == -1)
        at.x = -2;
    return at;
}

// A layout that cannot be loaded is reported and closes the page, instead of letting the exception
// out to the caller.
void CSkinsManagerDialog::loadLayout() {
    try {
        COptionsDialogPage::loadLayout();
    } catch (const std::exception& e) {
        showPageError(e);
        closeForm(0);
    }
}

// A table without a manager of its own yields the default manager's skin. The result is -1 when
// there is no manager or its folder is not in the list.
int CSkinsManagerDialog::currentIndex(int kind) const {
    gui::CSkinsManagerBase* skins = managerOf(kind, m_tableId);
    return skins ? kKinds[kind].list().findSkinIndex(skins->getSkinRoot()) : -1;
}

// An index without a button, -1 included, hides the whole group and is stored as -1. shownChoice
// then reports no choice, and applying leaves that kind's skin alone.
void CSkinsManagerDialog::showButton(int kind, int index) {
    auto& buttons = m_buttons[static_cast<std::size_t>(kind)];
    const bool known = index >= 0 && index < static_cast<int>(buttons.size());
    m_shownButton[static_cast<std::size_t>(kind)] = known ? index : -1;
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i]->window().isCreated())
            buttons[i]->window().show(static_cast<int>(i) == index);
}

void CSkinsManagerDialog::deleteNumbered() {
    for (auto& boxes : m_boxes)
        boxes.clear();
    for (auto& buttons : m_buttons)
        buttons.clear();
    m_shownButton.fill(-1);
    // Runs parallel to m_boxes[kTable], so the two must be emptied together.
    m_tableDefaults.clear();
}

void CSkinsManagerDialog::createCheckBoxes(int kind) {
    const CKindInfo& info = kKinds[kind];
    auto& boxes = m_boxes[static_cast<std::size_t>(kind)];
    const int current = currentIndex(kind);
    gui::CResLoader& loader = getResLoader();
    for (int n = 1; n <= kMaxNumbered; ++n) {
        const CStringUtf8 path = nodePath(info.control + skinNumber(n));
        // The parameter hides the window's own kind(), hence the explicit this.
        auto box = scl::ICheckBox::create(this->kind(), this);
        try {
            loader.createCheckBox(this, info.idBase + n, path,
                                  n == 1 ? kStartsGroupStyle : kExclusiveStyle, {}, box.get());
        } catch (const kel::base::xml::EXmlException&) {
            break;  // the numbering ends at the first missing node
        }
        // Table nodes name the felt and background that go with them. One pair is added for each
        // table box, so that m_tableDefaults[i] belongs to m_boxes[kTable][i].
        if (kind == kTable) {
            const kel::base::xml::CXmlElem node = loader.findNode(path);
            m_tableDefaults.emplace_back(intAttribute(node, "defaultFelt"),
                                         intAttribute(node, "defaultBackground"));
            box->window().setText(getString("dlg.skinsmanager.chk-table-skin" + skinNumber(n)));
        } else {
            // A felt box names its felt, as the table boxes do their tables.
            box->window().setText(CSelectSkinPanel::entryLabel("dlg.skinsmanager.chk-felt-skin", n,
                                                               info.list(), *this));
        }
        box->setChecked(n - 1 == current, false);
        boxes.push_back(std::move(box));
    }
    // When the skin in force has no box, for example index 6 with 4 boxes, or -1, the last box is
    // checked and counts as the choice from then on.
    if (shownChoice(kind) < 0 && !boxes.empty())
        boxes.back()->setChecked(true, false);
}

void CSkinsManagerDialog::createButtons(int kind) {
    const CKindInfo& info = kKinds[kind];
    auto& buttons = m_buttons[static_cast<std::size_t>(kind)];
    const int current = currentIndex(kind);
    // An embedded chooser from an earlier creation must go, because shownChoice asks it before it
    // looks at the buttons.
    deletePanel(m_embedded[static_cast<std::size_t>(kind)]);
    gui::CResLoader& loader = getResLoader();
    for (int n = 1; n <= kMaxNumbered; ++n) {
        const CStringUtf8 path = nodePath(info.control + skinNumber(n));
        if (!loader.hasNode(path))
            break;
        auto button = scl::IButton::create(this->kind(), this);
        // Only the button of the shown choice is visible: it names that choice, which is what
        // a click on it offers to change.
        loader.createButton(
            this, info.idBase + n, path, kSettingsButtonStyle,
            CSelectSkinPanel::entryLabel(CSelectSkinPanel::labelKeyPrefix(info.chooser), n,
                                         info.list(), *this),
            button.get());
        button->setCheckable(true);
        buttons.push_back(std::move(button));
    }
    showButton(kind, current);
    // A layout without numbered buttons gets the chooser on the page itself. If the chooser's
    // layout is missing too, the kind has no choice and keeps its skin.
    if (buttons.empty()) {
        CSelectSkinPanel* chooser = createChooser(info.chooser, current, false);
        m_embedded[static_cast<std::size_t>(kind)] = chooser;
        if (chooser)
            chooser->show(true);
    }
}

void CSkinsManagerDialog::createControls() {
    COptionsDialogPage::createControls();
    setText(getString("dlg.skinsmanager.caption"));
    // Creation can run more than once; without this the numbered controls of the last run would
    // stay in front of the new ones and shift the indexes.
    deleteNumbered();
    createCheckBoxes(kTable);
    createCheckBoxes(kFelt);
    createButtons(kBackground);
    createButtons(kCardFace);
    createButtons(kCardBack);

    gui::CResLoader& loader = getResLoader();
    // The layers share one layout node, so they lie over one another and make up a single picture.
    for (auto& preview : m_previews)
        loader.createStatic(this, -1, nodePath("/skin-preview"), 0, {}, preview.get());
    loader.createStatic(this, 46094, nodePath("/lbl-comment"), 0, {}, m_comment.get());
    loader.createStatic(this, 46095, nodePath("/lbl-status"), 0x40, {}, m_status.get());
    loader.createStatic(this, 46098, nodePath("/lbl-progressbkgnd"), 0x40, {},
                        m_progressBackground.get());
    loader.createListBox(this, kSkinsList, nodePath("/skins-list"), 0x200, m_skinsList.get());
    // The rows are the skin's pictures; below them the page's own panel shows.
    m_skinsList->setTransparentBackground(true);
    loader.createProgressBar(this, 46099, nodePath("/progress-bar"), 0x40, m_progress.get());
    m_progress->setTextVisible(false);

    loader.createCheckBox(this, kApplyToThisTable, nodePath("/chk_apply_to_this_table"),
                          kStartsGroupStyle, getString("dlg.skinsmanager.chk-apply-to-this-table"),
                          m_applyThis.get());
    loader.createCheckBox(this, kApplyToAllTables, nodePath("/chk_apply_to_all_tables"),
                          kExclusiveStyle, getString("dlg.skinsmanager.chk-apply-to-all-tables"),
                          m_applyAll.get());
    // Id 0 means that the page was opened for no table: "this table" is disabled and "all tables"
    // is checked. With id 17 the first is enabled and checked instead.
    m_applyThis->window().setEnabled(m_tableId != 0);
    m_applyThis->setChecked(m_tableId != 0, false);
    m_applyAll->setChecked(m_tableId == 0, false);

    const cc::CAppSettings settings;
    loader.createCheckBox(this, kCardsWithoutOverlapping,
                          nodePath("/chk_cards_without_overlapping"), 0,
                          getString("dlg.skinsmanager.chk-cards-without-overlapping"),
                          m_cardsWithoutOverlapping.get());
    loader.createCheckBox(this, kHideAvatars, nodePath("/chk_hide_avatars"), 0,
                          getString("dlg.skinsmanager.chk-hide-avatars"), m_hideAvatars.get());
    m_cardsWithoutOverlapping->setChecked(settings.getBool("CardsWithoutOverlapping", false),
                                          false);
    m_hideAvatars->setChecked(settings.getBool("HideAvatars", false), false);
    for (std::size_t i = 0; i < std::size(kTexts); ++i)
        loader.createStatic(this, -1, nodePath(kTexts[i].path), 0, getString(kTexts[i].key),
                            m_texts[i].get());

    fillSkinsList();
    // m_rememberedRow comes from the last apply and is cut to the present list: row 5 with 3
    // entries becomes 2.
    if (m_skinsList->count() > 0)
        m_skinsList->setCurrentRow(
            std::max(0, std::min(m_rememberedRow, m_skinsList->count() - 1)));
    // Comes last, as it returns at once without a selected row and reads the choices and preview
    // controls made above.
    refreshPreviews();
}

CSelectSkinPanel* CSkinsManagerDialog::createChooser(int chooserKind, int index, bool popUp) {
    // The background chooser offers the table backgrounds, the list the page applies.
    const gui::CSkinsList* list =
        chooserKind == CSelectSkinPanel::kBackground ? &gui::tableBackgroundSkinsList() : nullptr;
    // The kind handed to the callback is the chooser's own numbering, not the page's;
    // onSkinSelected translates it through kKinds.
    auto* chooser = new CSelectSkinPanel(
        dataModel(), pump(), popUp ? this : nullptr,
        [this](int kind, unsigned picked) { onSkinSelected(kind, picked); }, chooserKind, index,
        popUp, nullptr, list);
    // The layout path is asked of the panel itself, so the panel is built before the test and
    // deleted again if the layout lacks that node. Callers must expect null.
    if (!getResLoader().hasNode(chooser->getLayoutPath())) {
        delete chooser;
        return nullptr;
    }
    return dynamic_cast<CSelectSkinPanel*>(createPanel(
        this, [chooser]() -> gui::IZevazPanel* { return chooser; }, true, true));
}

// Returns the index chosen on the page, which need not be in force yet, or -1 for none. For the
// kinds without check boxes an embedded chooser takes precedence over the recorded button.
int CSkinsManagerDialog::shownChoice(int kind) const {
    if (kKinds[kind].checkBoxes) {
        const auto& boxes = m_boxes[static_cast<std::size_t>(kind)];
        for (std::size_t i = 0; i < boxes.size(); ++i)
            if (boxes[i]->isChecked())
                return static_cast<int>(i);
        return -1;
    }
    if (const CSelectSkinPanel* chooser = embedded(kind))
        return chooser->chosenIndex();
    const int shown = m_shownButton[static_cast<std::size_t>(kind)];
    return shown < static_cast<int>(m_buttons[static_cast<std::size_t>(kind)].size()) ? shown : -1;
}

void CSkinsManagerDialog::fillSkinsList() {
    // Read before clear, which drops the selection, and put back cut to the new length: row 5 in a
    // list that now has 4 entries becomes 3. With -1 no row is selected here.
    const int remembered = m_skinsList->currentRow();
    m_skinsList->clear();
    const auto& skins = gui::clientSkinsList().skins();
    for (std::size_t i = 0; i < skins.size(); ++i) {
        m_skinsList->addItem(skins[i].title, static_cast<qint64>(i));
        setRowState(static_cast<int>(i));
    }
    if (remembered >= 0 && m_skinsList->count() > 0)
        m_skinsList->setCurrentRow(std::min(remembered, m_skinsList->count() - 1));
}

void CSkinsManagerDialog::setRowState(int row) {
    const auto& skins = gui::clientSkinsList().skins();
    if (row < 0 || row >= static_cast<int>(skins.size()))
        return;
    const int current =
        gui::clientSkinsList().findSkinIndex(gui::CClientSkinsManager::instance().getSkinRoot());
    // State 1 is the client skin in force, 0 one for which hasResXml succeeds, and 2 one for which
    // it fails. The first test wins, so the current skin shows 1 even when its resources are not
    // found.
    const int state = row == current                                              ? 1
                      : gui::hasResXml(skins[static_cast<std::size_t>(row)].path) ? 0
                                                                                  : 2;
    m_skinsList->setItemImage(row, state);
}

void CSkinsManagerDialog::drawSkinLogo(const CStringUtf8& folder, scl::CImage& preview) const {
    if (preview.isNull())
        return;
    scl::CImage logo;
    // The skin's own folder is tried first and then its parent, so that skins under one parent can
    // share a logo. Finding neither leaves the preview as it is.
    if (!logo.load(cc::toQString(gui::joinResPath(folder, "logo.png"))) &&
        !logo.load(cc::toQString(gui::joinResPath(folder, "../logo.png"))))
        return;
    const scl::CPoint at = logoOffset(scl::CSize(logo.width(), logo.height()),
                                      scl::CSize(preview.width(), preview.height()));
    logo.drawInto(scl::CPosition(0, 0, logo.width(), logo.height()), preview, at.x, at.y);
}

void CSkinsManagerDialog::refreshPreviews() {
    // The previews depend on the check boxes, buttons and choosers, but they are drawn only while
    // a row of the client skins list is selected.
    if (!isCreated() || m_skinsList->currentRow() < 0)
        return;
    for (const int kind : kPreviewOrder) {
        const gui::CSkinInfo* entry = entryOf(kind, shownChoice(kind));
        if (!entry)
            continue;  // nothing chosen: the layer keeps what it shows
        scl::IStatic& layer = *m_previews[static_cast<std::size_t>(kKinds[kind].previewLayer)];
        if (!layer.window().isCreated())
            continue;
        scl::CImage picture;
        picture.load(cc::toQString(gui::joinResPath(entry->path, "preview.png")));
        drawSkinLogo(entry->path, picture);
        // The old picture goes even when the new one failed to load, so the layer turns empty
        // instead of showing a skin that is no longer chosen.
        layer.images() = scl::CImageMatrix();
        if (!picture.isNull())
            layer.images().split(picture, 1, 1);
        layer.updateImageCell();
    }
}

void CSkinsManagerDialog::onCheckBoxClicked(scl::ICheckBox* box) {
    // The groups keep one box of a kind checked; only the box that became checked brings its
    // table skin's defaults.
    auto& tables = m_boxes[kTable];
    for (std::size_t i = 0; i < tables.size() && box->isChecked(); ++i) {
        if (tables[i].get() != box)
            continue;
        // A default felt of 2 checks the third felt box; -1 or an index past the boxes leaves the
        // felt as it was.
        const auto [felt, background] = m_tableDefaults[i];
        auto& felts = m_boxes[kFelt];
        if (felt >= 0 && felt < static_cast<int>(felts.size()))
            felts[static_cast<std::size_t>(felt)]->setChecked(true, false);
        // The range is tested here because showButton would answer -1 by hiding the current
        // button. The embedded chooser below needs no such test, since setChosenIndex ignores an
        // index outside its boxes.
        if (background >= 0 && background < static_cast<int>(m_buttons[kBackground].size()))
            showButton(kBackground, background);
        if (CSelectSkinPanel* chooser = embedded(kBackground))
            chooser->setChosenIndex(background);
    }
    // Runs after the defaults are in place, so that the felt and background brought by a table
    // skin show at once.
    refreshPreviews();
    closePopUp();
}

void CSkinsManagerDialog::uncheckButtons() {
    for (const int kind : {kBackground, kCardFace, kCardBack})
        for (auto& button : m_buttons[static_cast<std::size_t>(kind)])
            if (button->window().isCreated())
                button->setChecked(false);
}

void CSkinsManagerDialog::closePopUp() {
    // m_popUp is not cleared here; unregisterZevazDialog does that when the pop-up signs off.
    if (m_popUp)
        m_popUp->hidePanel(0);
    uncheckButtons();
}

void CSkinsManagerDialog::onButtonClicked(scl::IButton* button) {
    // Noted before closePopUp, after which m_popUp may be null; otherwise a click meant to close
    // the chooser would open it again.
    const bool wasOpen = m_popUp != nullptr;
    closePopUp();
    const int id = button->window().controlId();
    int kind = -1;
    // Id 46501, the first card face button, lies just above the base 46500 and so gives kCardFace.
    // The number within the group is not needed, as the chooser starts from shownChoice.
    for (const int candidate : {kBackground, kCardFace, kCardBack})
        if (id > kKinds[candidate].idBase && id <= kKinds[candidate].idBase + kMaxNumbered)
            kind = candidate;
    if (kind < 0 || wasOpen)
        return;  // a click while a chooser is open only closes it
    m_popUp = createChooser(kKinds[kind].chooser, shownChoice(kind), true);
    if (m_popUp)
        m_popUp->showPanel();
}

// Serves pop-up and embedded choosers alike. An embedded one has stored its index before it calls,
// and showButton then finds no buttons and records -1, which does no harm because shownChoice asks
// the chooser first.
void CSkinsManagerDialog::onSkinSelected(int chooserKind, unsigned index) {
    for (const int kind : {kBackground, kCardFace, kCardBack}) {
        if (kKinds[kind].chooser != chooserKind)
            continue;
        showButton(kind, static_cast<int>(index));
    }
    refreshPreviews();
}

void CSkinsManagerDialog::unregisterZevazDialog(gui::IZevazDialog* dialog, const CStringUtf8& key,
                                                std::int32_t result) {
    // The pointer is dropped before the base handles the dialog, so that no later click reaches a
    // pop-up that has ended. Other dialogs go straight to the base.
    if (m_popUp && static_cast<gui::IZevazDialog*>(m_popUp) == dialog) {
        m_popUp = nullptr;
        uncheckButtons();
    }
    CZevazDialogsHolder::unregisterZevazDialog(dialog, key, result);
}

void CSkinsManagerDialog::onMousePress(const scl::CPoint& point, bool left, bool right) {
    COptionsDialogPage::onMousePress(point, left, right);
    closePopUp();
}

void CSkinsManagerDialog::formActivated(bool active, bool reason) {
    if (!active && m_popUp && scl::leftForAnotherWindow(*this))
        closePopUp();
    COptionsDialogPage::formActivated(active, reason);
}

void CSkinsManagerDialog::onCurrentRowChanged(scl::CListBox* /*list*/, int /*row*/) {
    refreshPreviews();
}

// An exception becomes an error message and false. Settings and skins that were set before it was
// thrown stay set.
bool CSkinsManagerDialog::applySettings() {
    try {
        applySkins();
        return true;
    } catch (const std::exception& e) {
        showPageError(e);
        return false;
    }
}

void CSkinsManagerDialog::applySkins() {
    {
        // Both switches are stored first, and so even when no client skin row is selected and the
        // method returns below. The block ends the settings object before the skins are touched.
        cc::CAppSettings settings;
        settings.setBool("CardsWithoutOverlapping", m_cardsWithoutOverlapping->isChecked());
        settings.setBool("HideAvatars", m_hideAvatars->isChecked());
    }
    if (m_skinsList->currentRow() < 0)
        return;
    const bool thisTable = m_tableId != 0 && m_applyThis->isChecked();
    for (int kind = 0; kind < kKindCount; ++kind) {
        // A kind with nothing chosen keeps its skin.
        const gui::CSkinInfo* entry = entryOf(kind, shownChoice(kind));
        if (!entry)
            continue;
        if (thisTable) {
            // Equal pointers mean that the lookup fell back to the default manager. Setting the
            // skin there would also change other tables that rely on it, so this table first gets
            // a manager of its own.
            if (managerOf(kind, m_tableId) == managerOf(kind, 0)) {
                createManagerFor(kind, m_tableId);
                if (gui::CSkinsManagerBase* own = managerOf(kind, m_tableId))
                    own->setLanguage(globalStrings().currentQualifier());
            }
            // Looked up again, because the answer changes once the table has its own manager.
            if (gui::CSkinsManagerBase* own = managerOf(kind, m_tableId))
                own->setSkin(entry->path);
        } else {
            setSkinForAll(kind, entry->path);
        }
    }
    // Kept for createControls, which selects this row again when the page is rebuilt.
    m_rememberedRow = m_skinsList->currentRow();
    for (int row = 0; row < m_skinsList->count(); ++row)
        setRowState(row);
    if (cdm::IDataModelBasics* basics = modelBasics()) {
        auto changed = std::make_unique<cdm::CNotification>(cdm::ntSkinChanged);
        // The table's id marks a change to that table, 0 one for all. The single notification
        // covers the five kinds and is posted after the loop, when they have been set.
        changed->setObjectId(thisTable ? m_tableId : 0);
        changed->setIntParam(kTableSkinsChanged);
        basics->postNotification(std::move(changed));
    }
    // Only the default managers are saved here; a choice for one table is not written to the
    // content folder by this method.
    if (!thisTable) {
        for (int kind = 0; kind < kKindCount; ++kind)
            if (gui::CSkinsManagerBase* defaults = managerOf(kind, 0))
                defaults->saveSelection(m_contentFolder);
    }
}

void CSkinsManagerDialog::onClose(int code) {
    if (m_popUp) {
        CSelectSkinPanel* popUp = m_popUp;
        // Cleared before the close, so that unregisterZevazDialog no longer recognizes the pop-up
        // and does not go on to the buttons of a page that is itself closing.
        m_popUp = nullptr;
        popUp->closeForm(-1);
    }
    for (gui::CPanelRef<gui::IZevazPanel>& chooser : m_embedded)
        deletePanel(chooser);
    bringOwnerForward();
    COptionsDialogPage::onClose(code);
}

// The table the page was opened for comes forward when it closes; without one, or when that
// table has no open window, the main lobby does.
void CSkinsManagerDialog::bringOwnerForward() {
    gui::IZevazDialog* target = nullptr;
    if (m_tableId != 0 && m_tables) {
        // The dialog key depends on whether the table is a fast-fold one, so its info is needed
        // before the window can be looked up.
        const CTableInfo table = m_tables->getTableInfo(m_tableId);
        gui::IZevazDialog* found = m_dialogs.findZevazDialog(
            cc::makeTableDialogKey(cc::isFastFoldTable(table), m_tableId, false, 0), false);
        // A dialog found under the key counts only if it really is a table window; otherwise the
        // target stays null and the main window is taken.
        if (cc::asTableWindow(found))
            target = found;
    }
    if (!target)
        target = m_dialogs.mainWindow();
    if (scl::IForm* form = gui::toForm(target))
        form->bringToForeground(true);
}

}  // namespace Zevaz::forms
