#include "table/panels/chat/EmoticonsPanel.h"

#include "base/text/Exceptions.h"
#include "base/xml/Xml.h"
#include "controls/richedit/RichEdit.h"
#include "skins/loader/ResLoader.h"
#include "table/panels/PanelStyles.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;
using kel::base::xml::CXmlElem;

namespace {
constexpr int kEmoticonStyle = 0x4000;
}  // namespace

CEmoticonsPanel::CEmoticonsPanel(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                                 gui::CZevazDialogsHolder* parentHolder,
                                 gui::CGameDataHelperBase* /*gameData*/, gui::IZevazDialog* owner,
                                 const CStringUtf8& layoutPrefix, scl::IRichEdit* target)
    : CWidgetZevazPanel(dataModel, pump, parentHolder, false),
      m_ownerResLoader(&owner->getResLoader()),
      m_ownerStrings(owner->skinStrings()),
      m_layoutPrefix(layoutPrefix),
      m_target(target),
      m_closeButton(std::make_unique<scl::CWidgetButton>(this, false, false)) {}

CEmoticonsPanel::~CEmoticonsPanel() = default;

CStringUtf8 CEmoticonsPanel::getLayoutPath() const {
    return m_layoutPrefix + "/emoticons_panel";
}

gui::CResLoader& CEmoticonsPanel::getResLoader() const {
    return *m_ownerResLoader;
}

CGlobalStrings* CEmoticonsPanel::skinStrings() const {
    return m_ownerStrings;
}

void CEmoticonsPanel::clearButtons() {
    for (auto& button : m_buttons) {
        if (button->window().isCreated())
            button->window().destroyWindow();
    }
    m_buttons.clear();
    m_emoticonIds.clear();
}

void CEmoticonsPanel::createControls() {
    CWidgetZevazPanel::createControls();
    clearButtons();
    gui::CResLoader& loader = getResLoader();
    const CXmlElem node = loader.findNode(getLayoutPath());
    if (node.isNull())
        throw kel::base::xml::EXmlNullNode();
    const CXmlElem emoticons = node.hasChild("emoticons") ? node.child("emoticons") : CXmlElem();
    scl::CImageMatrix pictures;
    if (!emoticons.isNull() && loader.loadImageMatrixFromElement(emoticons, pictures)) {
        std::int32_t count = 0;
        for (TiXmlElement* child = emoticons.get()->FirstChildElement(); child;
             child = child->NextSiblingElement()) {
            const CXmlElem item(child);
            if (!item.hasAttribute("id") || !item.hasAttribute("imgIndex") || !item.hasChild("pos"))
                continue;
            const std::int32_t row =
                kel::base::xml::xmlNodeText(item.attribute("imgIndex")).toInt32();
            // A row the matrix lacks gives no button.
            if (!pictures.hasCell(0, row))
                continue;
            m_emoticonIds[count] = kel::base::xml::xmlNodeText(item.attribute("id"));
            std::unique_ptr<scl::IButton> button = scl::IButton::create(kind(), this);
            button->images().split(pictures.cellAt(0, row), 1, 1);
            loader.createButton(this, kFirstEmoticonId + count,
                                m_layoutPrefix + "/" + emoticons.name() + "/" + item.name(),
                                kEmoticonStyle, CStringUtf8(), button.get(), CStringUtf8(), false);
            button->window().setEnabled(true);
            m_buttons.push_back(std::move(button));
            ++count;
        }
    }
    if (controlExists("/btnclose", *m_closeButton))
        loader.createButton(this, kCloseId, nodePath("/btnclose"), kTablePanelButtonStyle,
                            getString("common-string.button.close"), m_closeButton.get());
}

void CEmoticonsPanel::onButtonClicked(scl::IButton* button) {
    const int id = button->window().controlId();
    if (id != kCloseId && m_target) {
        const auto it = m_emoticonIds.find(id - kFirstEmoticonId);
        if (it != m_emoticonIds.end()) {
            m_target->insertIconAt(m_target->cursorPosition(), it->second);
            if (auto* window = dynamic_cast<scl::IWindow*>(m_target))
                window->setFocus();
        }
    }
    closeForm(7);
}

void CEmoticonsPanel::onMousePress(const scl::CPoint& /*point*/, bool /*left*/, bool /*right*/) {
    closeForm(0);
}

void CEmoticonsPanel::onClose(int code) {
    clearButtons();
    CWidgetZevazPanel::onClose(code);
}

}  // namespace Zevaz::forms
