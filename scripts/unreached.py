#!/usr/bin/env python3
"""What the programs never reach: reads the linker's reports of a program linked with unused
sections dropped (every function in a section of its own) and lists, grouped by folder and
class, the product code that none of the program's paths can call.

  unreached.py --build DIR --report FILE PROGRAM:MAP [PROGRAM:MAP ...]

MAP is the linker's -Map file of the program. A function counts as reached when any of the
programs keeps it. The allow-list below names what the client never
opens on this platform by design; everything else the report lists is a finding. Prints the
summary; the whole report goes to FILE.
"""

import argparse
import collections
import json
import os
import re
import struct
import subprocess
import sys

# The product's library folders (the programs' own code; tests and tools are not counted).
PRODUCT = ["platform", "base", "config", "protocol", "game", "datamodel", "services",
           "controls", "skins", "dialogs", "app", "table", "lobby", "tournaments", "account",
           "handhistory", "settings", "lobbydialogs", "loader", "resources"]

# What the client never opens on this platform, by design: a source file prefix or a class
# name prefix, and why. A file or class listed here is reported apart, not as a finding.
ALLOWED = [
    # The alternative main windows and what only they open.
    ("lobby/tiled/", "the tiled lobby: an alternative main window no path of the client builds"),
    ("lobby/extended/", "the extended lobby: an alternative main window no path builds"),
    ("lobby/cashpanels/", "cash-game panels: only the alternative lobbies open them"),
    ("lobby/spingo/SpinAndGoMainPanel.cpp", "spin-and-go main panel: only the extended lobby"),
    ("tournaments/tabbed/", "tabbed tournament lobby: only the tiled lobby opens it"),
    ("account/chest/", "gift and chest panels: only the extended lobby creates them"),
    ("Zevaz::forms::CMainLobbyBase", "base of the tiled lobby"),
    ("Zevaz::forms::CMainLobbyTiledBase", "the tiled lobby"),
    ("Zevaz::forms::CGameTypeButtonEntry", "the tiled lobby's game-type buttons"),
    ("Zevaz::forms::CLobbyTabState", "the tiled lobby's tab state"),
    ("Zevaz::forms::CTileLabelLook", "the tiled lobby's tiles"),
    ("Zevaz::forms::CTilePictureCache", "the tiled lobby's tiles"),
    ("Zevaz::forms::CPlayerAccountPanel", "account page of the tiled lobby"),
    ("Zevaz::forms::CTableSearchFilterPanel", "table search of the tiled lobby"),
    ("Zevaz::utils::TTFilterPlayerTables", "my-tables filter of the tiled lobby"),
    ("Zevaz::scl::CStatusBar::Pane", "status bar panes: only the extended lobby has a status bar"),
    # Windows kept in the system that the client as built never opens.
    ("account/cashier/CashierClassicDialog.cpp", "classic cashier: the client opens the web one"),
    ("account/cashier/MoneyNativeDialogs.cpp", "native deposit and withdrawal: the web cashier"),
    ("account/login/LoginHtmlDialog.cpp", "web login: the client logs in natively"),
    ("account/nick/ChangeNickPanel.cpp", "nick change panel: nothing constructs it"),
    ("dialogs/utils/CanChangeNickDataProcessor.cpp", "nick change check: nothing creates it"),
    ("account/profile/NewAccountDialog.cpp", "native registration: the client registers on the web"),
    ("account/profile/PersonalInfoDialog.cpp", "personal data form: nothing shows it"),
    ("account/vip/VipStatusPanel.cpp", "VIP status panel: the cashier has its own VIP window"),
    ("account/vip/VipSuitSelectionPanel.cpp", "VIP suit choice: nothing constructs it"),
    ("dialogs/vip/VipStatusSuitSelectionDialog.cpp", "VIP suit dialog: nothing constructs it"),
    ("Zevaz::forms::CActivateAccountHTMLDialog", "web activation: the live window is another"),
    ("Zevaz::forms::CChangePhoneNumberHTMLDialog", "phone change page: nothing creates it"),
    ("Zevaz::forms::CVerificationHTMLDialog", "web verification: the live window is another"),
    ("Zevaz::forms::CAvatarManagerDialog", "native avatar manager: the client never opens it"),
    ("Zevaz::scl::CSelectionArea", "selection area: only the native avatar manager"),
    ("Zevaz::scl::ISelectionAreaEvents", "selection area: only the native avatar manager"),
    ("Zevaz::scl::QtSelectionArea", "selection area: only the native avatar manager"),
    ("Zevaz::forms::CCalendarPanel", "calendar panel: nothing creates it"),
    ("Zevaz::scl::CCalendar", "calendar control: only the calendar panel"),
    ("Zevaz::scl::ICalendarEvents", "calendar control: only the calendar panel"),
    ("Zevaz::scl::QtCustomCalendar", "calendar control: only the calendar panel"),
    ("Zevaz::forms::CSitAndGoViewFilterDialog", "designer filter dialog: nothing creates it"),
    ("Zevaz::forms::CTournamentsViewFilterDialog", "designer filter dialog: nothing creates it"),
    ("Zevaz::forms::CSpecialOffersManagementDialog", "special offers: nothing opens it"),
    ("Zevaz::forms::IMainMenuNavControllerPanel", "the main menu's own controller is never made"),
    ("Zevaz::utils::CRunItTwiceMode", "run-it-twice choice: only table creation and a hidden page"),
    ("Zevaz::gui::CLoaderSkinsManager", "loader skins manager: neither program uses it"),
    ("datamodel/clubs/OperatorRequests.cpp", "club operator commands: no window sends them"),
    ("lobbydialogs/disconnection/", "disconnection policy: nothing opens it"),
    ("lobbydialogs/findtournament/FindTournamentInputDialog.cpp", "nothing constructs it"),
    ("lobbydialogs/input/", "input panel and dialog: only the find-tournament input dialog is "
     "built on them, and nothing constructs it"),
    ("lobbydialogs/groupactivity/", "group activity choice: nothing opens it"),
    ("lobbydialogs/realitycheck/", "reality check: nothing constructs it"),
    ("lobbydialogs/tablecreation/", "private and club table creation: nothing opens it"),
    ("lobbydialogs/web/WebPromptDialogs.cpp", "advertising, freeroll and display-name prompts"),
    ("settings/skins/TableSkinSwitcherDialog.cpp", "table skin switcher: nothing opens it"),
    ("table/panels/money/BuyInDialogs.cpp", "buy-in dialogs: seats go through the seat-cash dialog"),
    ("lobby/account/FinancialHistory", "financial history: a page of the web cashier here"),
    ("services/purchasing/InAppPurchasingService.cpp",
     "in-app purchasing services: the desktop client never calls the application manager's "
     "accessors that create them"),
    ("services/purchasing/InAppStore.cpp",
     "in-app store: made on first use, and its only user, the in-app purchasing service, is "
     "never created on the desktop"),
    ("Zevaz::cc::CListenerList<Zevaz::cc::IInAppStoreEvents>",
     "in-app store: made on first use, and its only user, the in-app purchasing service, is "
     "never created on the desktop"),
    ("Zevaz::forms::CConfiguredWebDialog<Zevaz::forms::CSpecialOffersManagementDialog>",
     "special offers: nothing opens it"),
    # Kept in other forms by the programs.
    ("Zevaz::forms::CLoaderEnvironment",
     "the Loader's main window environment: the Loader's main builds it, and its implicit "
     "constructor lies in that program file, which the report does not count"),
    ("Zevaz::forms::CServerMessageHolder",
     "server text message panel: the lobby and each table window keep their one panel through "
     "their own panel makers; this holder only backs its tests"),
    ("config/strings/StartupTexts.cpp",
     "start-up texts: the application manager's loadStrings loads the strings and converters"),
    ("resources/bundles/ResourceBundles.cpp",
     "resource bundles: the client's main registers them itself, the resources library lying "
     "above the application's"),
    # The QML variants of the controls and forms: the desktop client builds widget forms only.
    ("controls/qml/", "QML controls: the desktop client shows widget forms only"),
    ("Zevaz::scl::CQuick", "QML controls: the desktop client shows widget forms only"),
    ("Zevaz::scl::QtQuick", "QML controls: the desktop client shows widget forms only"),
    ("Zevaz::gui::CQuick", "QML forms: the desktop client shows widget forms only"),
    ("Zevaz::forms::CQuick", "QML panels: the desktop client shows widget forms only"),
]


def demangle(names):
    """Demangled names, in order, through c++filt."""
    if not names:
        return []
    out = subprocess.run(["c++filt"], input="\n".join(names), capture_output=True, text=True,
                         check=True).stdout
    return out.split("\n")[: len(names)]


def qualifier(demangled):
    """The class (or namespace) of a demangled function: the name before its last '::'."""
    name = demangled.split("(")[0]
    depth = 0
    cut = -1
    i = 0
    while i < len(name):
        c = name[i]
        if c == "<":
            depth += 1
        elif c == ">":
            depth -= 1
        elif depth == 0 and name.startswith("::", i):
            cut = i
            i += 1
        i += 1
    return name[:cut] if cut > 0 else ""


def allowed(path, cls):
    for prefix, reason in ALLOWED:
        if (path and path.startswith(prefix)) or (cls and cls.startswith(prefix)):
            return reason
    return None


def sources_by_member(build):
    """Archive member ('libfolder.a', 'File.cpp.o') -> source path relative to the project."""
    root = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    members = {}
    with open(os.path.join(build, "compile_commands.json")) as f:
        for entry in json.load(f):
            src = os.path.normpath(os.path.join(entry["directory"], entry["file"]))
            if not src.startswith(root + "/"):
                continue
            rel = src[len(root) + 1:]
            parts = rel.split("/")
            if parts[0] not in PRODUCT or "program" in parts or "tools" in parts:
                continue
            members[("lib%s.a" % parts[0], os.path.basename(src) + ".o")] = rel
    return members


MEMBER = re.compile(r"(?:^|/)(lib[a-z]+\.a)\(([^)]+)\)")


# A thin archive's members are named by their own path.
THIN_MEMBER = re.compile(r"(?:^|\s)([a-z]+)/CMakeFiles/\1\.dir/(\S+\.o)\b")


def member_of(line):
    """The archive member a map line names, if any, as (archive, object file name)."""
    m = MEMBER.search(line)
    if m:
        return (m.group(1), os.path.basename(m.group(2)))
    m = THIN_MEMBER.search(line)
    return ("lib%s.a" % m.group(1), os.path.basename(m.group(2))) if m else None


def placed_sections(mapfile, members):
    """Per product member, the input sections the linker placed in the program (from its map;
    the discarded ones are listed before the memory map)."""
    placed = collections.defaultdict(set)
    in_memory_map = False
    pending = None  # a long section name: its address and file follow on the next line
    with open(mapfile, errors="replace") as f:
        for line in f:
            if not in_memory_map:
                in_memory_map = line.startswith("Linker script and memory map")
                continue
            if pending is not None:
                name, pending = pending, None
                m = member_of(line)
                if m in members and line.lstrip().startswith("0x"):
                    placed[m].add(name)
                continue
            if not line.startswith(" ."):
                continue
            parts = line.split()
            if len(parts) == 1:
                pending = parts[0]
                continue
            m = member_of(line)
            if m in members:
                placed[m].add(parts[0])
    return placed


def object_path(build, rel):
    folder = rel.split("/")[0]
    return os.path.join(build, folder, "CMakeFiles", folder + ".dir",
                        "/".join(rel.split("/")[1:]) + ".o")


SHF_GROUP = 0x200


def elf_sections(path):
    """An ELF64 little-endian object's section names with their flags, read straight from its
    section header table (a readelf run per object cost most of the report's time)."""
    with open(path, "rb") as f:
        head = f.read(64)
        if len(head) < 64 or head[:4] != b"\x7fELF" or head[4] != 2 or head[5] != 1:
            return []
        shoff, = struct.unpack_from("<Q", head, 0x28)
        shentsize, shnum, shstrndx = struct.unpack_from("<HHH", head, 0x3A)
        if shoff == 0 or shentsize < 64:
            return []
        f.seek(shoff)
        first = f.read(shentsize)
        if len(first) < 64:
            return []
        # Past 0xff00 sections the real count and string table index live in section 0.
        if shnum == 0:
            shnum, = struct.unpack_from("<Q", first, 0x20)
        if shstrndx == 0xFFFF:
            shstrndx, = struct.unpack_from("<I", first, 0x28)
        table = first + f.read(shentsize * (shnum - 1))
        if len(table) < shentsize * shnum or shstrndx >= shnum:
            return []
        str_offset, str_size = struct.unpack_from("<QQ", table, shstrndx * shentsize + 0x18)
        f.seek(str_offset)
        names = f.read(str_size)
    sections = []
    for i in range(shnum):
        name_at, = struct.unpack_from("<I", table, i * shentsize)
        flags, = struct.unpack_from("<Q", table, i * shentsize + 8)
        end = names.find(b"\0", name_at)
        if name_at < len(names) and end >= 0:
            sections.append((names[name_at:end].decode("utf-8", "replace"), flags))
    return sections


def function_sections(build, members):
    """Each product member's function sections: (own, shared), shared being the copies of
    inline functions and templates that any object may carry (comdat groups)."""
    result = {}
    for key, rel in members.items():
        obj = object_path(build, rel)
        if not os.path.exists(obj):
            continue
        own, shared = set(), set()
        for name, flags in elf_sections(obj):
            if name.startswith(".text."):
                (shared if flags & SHF_GROUP else own).add(name)
        result[key] = (own, shared)
    return result


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    parser.add_argument("--report", required=True)
    parser.add_argument("programs", nargs="+")
    args = parser.parse_args()

    members = sources_by_member(args.build)
    sections = function_sections(args.build, members)

    # What any of the programs keeps.
    placed = collections.defaultdict(set)
    for program in args.programs:
        _, mapfile = program.split(":", 1)
        for key, names in placed_sections(mapfile, members).items():
            placed[key] |= names
    kept_anywhere = set().union(*placed.values()) if placed else set()

    dead_files = []
    unreached = collections.defaultdict(set)  # member -> its function sections never kept
    first_holder = {}
    for key, (own, shared) in sections.items():
        if own and not (own & placed.get(key, set())):
            dead_files.append(members[key])
        unreached[key] |= {n for n in own if n not in kept_anywhere}
        for name in shared:
            first_holder.setdefault(name, key)
    for name, key in first_holder.items():
        if name not in kept_anywhere:
            unreached[key].add(name)

    symbols = sorted({n[len(".text."):] for names in unreached.values() for n in names})
    readable = dict(zip(symbols, demangle(symbols)))
    by_folder = collections.defaultdict(lambda: collections.defaultdict(set))
    for key, names in unreached.items():
        for n in names:
            text = readable[n[len(".text."):]]
            by_folder[os.path.dirname(members[key])][qualifier(text)].add(text)

    # Classes with a constructor in the product of which no program keeps any.
    ctor = re.compile(r"^\.text\._ZN(?:K)?.+?C[12]E")
    ctor_holders = {}
    for key, (own, shared) in sections.items():
        for n in own | shared:
            if ctor.match(n):
                ctor_holders.setdefault(n, members[key])
    ctor_names = sorted(ctor_holders)
    ctor_text = dict(zip(ctor_names, demangle([n[len(".text."):] for n in ctor_names])))
    constructed = {qualifier(ctor_text[n]) for n in ctor_names if n in kept_anywhere}
    never = collections.defaultdict(set)
    for n in ctor_names:
        cls = qualifier(ctor_text[n])
        if cls and cls not in constructed and "(anonymous namespace)" not in cls \
                and "lambda" not in cls \
                and not cls.startswith(("std::", "__gnu_cxx::", "testing::", "Q")):
            never[cls].add(ctor_holders[n])

    findings_files = sorted(p for p in dead_files if not allowed(p, None))
    allowed_files = sorted(p for p in dead_files if allowed(p, None))
    findings_classes = sorted(c for c in never if not any(allowed(p, c) for p in never[c]))
    allowed_classes = sorted(c for c in never if any(allowed(p, c) for p in never[c]))
    function_count = sum(len(v) for f in by_folder.values() for v in f.values())

    with open(args.report, "w") as out:
        out.write("# What the programs never reach\n\n")
        out.write("## Source files with nothing linked into any program\n\n")
        for p in findings_files:
            out.write("- %s\n" % p)
        out.write("\n## Classes never constructed\n\n")
        for c in findings_classes:
            out.write("- %s (%s)\n" % (c, ", ".join(sorted(never[c]))))
        out.write("\n## Allowed: kept although nothing opens it on this platform\n\n")
        for p in allowed_files:
            out.write("- %s: %s\n" % (p, allowed(p, None)))
        for c in allowed_classes:
            reason = next(r for r in (allowed(p, c) for p in sorted(never[c])) if r)
            out.write("- %s: %s\n" % (c, reason))
        out.write("\n## Functions no program reaches, by folder and class\n")
        for folder in sorted(by_folder):
            out.write("\n### %s\n" % folder)
            for cls in sorted(by_folder[folder]):
                names = sorted(by_folder[folder][cls])
                out.write("- %s: %d\n" % (cls or "(free functions)", len(names)))
                for n in names:
                    out.write("  - %s\n" % n)

    print("unreached: %d source files with nothing linked (%d more allowed), "
          "%d classes never constructed (%d more allowed), %d functions never reached; "
          "report: %s" % (len(findings_files), len(allowed_files), len(findings_classes),
                          len(allowed_classes), function_count, args.report))
    for p in findings_files:
        print("  file  %s" % p)
    for c in findings_classes:
        print("  class %s" % c)
    return 0


if __name__ == "__main__":
    sys.exit(main())
