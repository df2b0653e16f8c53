/*
 * Builds a table from menu command to label colour, and uses it to translate between a command and
 * the colour the game options store for one player. The skin's entries are read once at
 * construction and take precedence over the built-in ones. The player's label itself is not held
 * here: each call reads or changes it in the options passed in, so a palette object never has to
 * be refreshed after a change.
 */
#include "table/panels/info/AvatarBacklightColors.h"

#include <vector>

#include "app/manager/GameOptionsHolder.h"
#include "base/xml/Xml.h"
#include "skins/loader/ResLoader.h"

namespace Zevaz::forms {

namespace {

struct BuiltInColorDef {
    int command;
    std::uint32_t color;  // red in the low byte, alpha in the top one
};

// The built-in colours stop at 42108 although commands run to 42112, so the last four have a
// colour when the skin gives one and otherwise yield 0.
constexpr BuiltInColorDef kBuiltInColors[] = {
    {42101, 0xFF00FFFF},  // yellow
    {42102, 0xFF008000},  // green
    {42103, 0xFFFFFF00},  // cyan
    {42104, 0xFFFF0000},  // blue
    {42105, 0xFFEE82EE},  // violet
    {42106, 0xFFFF00FF},  // magenta
    {42107, 0xFF0000FF},  // red
    {42108, 0xFF00A5FF},  // orange
};

}  // namespace

CAvatarBacklightColors::CAvatarBacklightColors(std::int32_t playerId,
                                               const gui::CResLoader& resources,
                                               const kel::base::CStringUtf8& layoutPath)
    : m_playerId(playerId) {
    // With no layout path or no palette node the map stays empty, and each lookup falls through to
    // the built-in colours.
    if (layoutPath.isEmpty())
        return;
    const kel::base::CStringUtf8 path = layoutPath + "/avatar_backlight_colors";
    if (!resources.hasNode(path))
        return;
    std::vector<kel::base::xml::CXmlElem> elements;
    resources.findNode(path).children("color", elements);
    for (const kel::base::xml::CXmlElem& element : elements) {
        if (!element.hasAttribute("id") || !element.hasAttribute("color"))
            continue;
        // Ids count from 1: "3" becomes command 42103 and so replaces the built-in cyan.
        const std::int32_t command =
            kel::base::xml::xmlNodeText(element.attribute("id")).toInt32(10) + 42100;
        const kel::base::CStringUtf8 text =
            kel::base::xml::xmlNodeText(element.attribute("color")).trimmed();
        // An empty colour is stored as 0 rather than skipped, which hides the built-in colour of
        // that command. A repeated id keeps the last colour.
        m_colors[command] = text.isEmpty() ? 0u : gui::colorFromString(text);
    }
}

std::uint32_t CAvatarBacklightColors::colorOfCommand(int command) const {
    const auto it = m_colors.find(command);
    if (it != m_colors.end())
        return it->second;
    for (const BuiltInColorDef& def : kBuiltInColors)
        if (def.command == command)
            return def.color;
    return 0;
}

// Works backwards from the stored colour, since the options keep no command. A label whose colour
// is in neither palette, for instance after a change of skin, gives -1.
int CAvatarBacklightColors::currentCommand(const gui::CGameOptionsHolder& options) const {
    std::uint32_t label = 0;
    if (!playerColor(options, &label))
        return -1;
    for (int command = kFirstCommand; command <= kLastCommand; ++command)
        if (colorOfCommand(command) == label)
            return command;
    return -1;
}

// The result tells a missing label from a label of colour 0; without a label, *color is left
// untouched.
bool CAvatarBacklightColors::playerColor(const gui::CGameOptionsHolder& options,
                                         std::uint32_t* color) const {
    const auto& labels = options.playerColorLabels();
    const auto it = labels.find(static_cast<std::uint32_t>(m_playerId));
    if (it == labels.end())
        return false;
    if (color)
        *color = it->second;
    return true;
}

void CAvatarBacklightColors::clearPlayerColor(gui::CGameOptionsHolder& options) const {
    if (m_playerId != 0)
        options.removePlayerColorLabel(static_cast<std::uint32_t>(m_playerId));
}

// Player id 0 stands for no player here: nothing is stored or removed for it.
void CAvatarBacklightColors::setPlayerColorByCommand(gui::CGameOptionsHolder& options,
                                                     int command) const {
    if (m_playerId == 0)
        return;
    if (command < kFirstCommand || command > kLastCommand)
        clearPlayerColor(options);
    else
        options.setPlayerColorLabel(static_cast<std::uint32_t>(m_playerId),
                                    colorOfCommand(command));
}

}  // namespace Zevaz::forms
