#!/usr/bin/env python3
"""What the programs never reach: reads the linker's reports of a program linked with unused
sections dropped (every function in a section of its own) and lists, grouped by folder and
class, the product code that none of the program's paths can call.

  unreached.py --build DIR --report FILE PROGRAM:MAP [PROGRAM:MAP ...]
  unreached.py --self-test    tells the functions of a small batch to their sources

MAP is the linker's -Map file of the program. A function counts as reached when any of the
programs keeps it. An object that compiles a batch of sources tells by its line tables which
source holds each function. The allow-list below names what the client never opens on this
platform by design; everything else the report lists is a finding. Prints the summary; the
whole report goes to FILE.
"""

import argparse
import collections
import json
import os
import re
import shlex
import struct
import subprocess
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

# The product's library folders (the programs' own code; tests and tools are not counted).
PRODUCT = ["platform", "base", "config", "protocol", "game", "datamodel", "services",
           "controls", "skins", "dialogs", "app", "table", "lobby", "tournaments", "account",
           "handhistory", "settings", "lobbydialogs", "loader", "resources"]

# What the client never opens on this platform, by design: a source file prefix or a class
# name prefix, and why. A file or class listed here is reported apart, not as a finding.
ALLOWED = [
    # The alternative main windows and what only they open.
    ("lobby/tiled/", "the tiled lobby: an alternative main window no path of the client builds"),
    ("lobby/base/", "the tiled lobby's base and its collaborators: only the tiled lobby builds it"),
    ("lobby/extended/", "the extended lobby: an alternative main window no path builds"),
    ("lobby/cashpanels/", "cash-game panels: only the alternative lobbies open them"),
    ("Zevaz::cdm::CTableSearch", "cash-game panels: only the alternative lobbies open them"),
    ("lobby/spingo/SpinAndGoMainPanel.cpp", "spin-and-go main panel: only the extended lobby"),
    ("tournaments/tabbed/", "tabbed tournament lobby: only the tiled lobby opens it"),
    ("account/chest/", "gift and chest panels: only the extended lobby creates them"),
    ("Zevaz::forms::CMainLobbyTiledBase", "the tiled lobby"),
    ("Zevaz::forms::CPlayerAccountPanel", "account page of the tiled lobby"),
    ("lobby/filterpanels/SmallPanels.cpp", "small filter panels: only the tiled lobby opens them"),
    ("Zevaz::forms::CTableSearchFilterPanel", "table search of the tiled lobby"),
    ("Zevaz::utils::TTFilterPlayerTables", "my-tables filter of the tiled lobby"),
    # Windows kept in the system that the client as built never opens.
    ("account/cashier/CashierClassicDialog.cpp", "classic cashier: the client opens the web one"),
    ("account/cashier/MoneyNativeDialogs.cpp", "native deposit and withdrawal: the web cashier"),
    ("account/login/LoginHtmlDialog.cpp", "web login: the client logs in natively"),
    ("account/nick/ChangeNickPanel.cpp", "nick change panel: nothing constructs it"),
    ("dialogs/utils/CanChangeNickDataProcessor.cpp", "nick change check: nothing creates it"),
    ("Zevaz::cc::CNickChangeInfo", "nick change check: nothing creates it"),
    ("account/profile/NewAccountDialog.cpp", "native registration: the client registers on the web"),
    ("Zevaz::forms::CNewAccountFields", "native registration: the client registers on the web"),
    ("account/profile/PersonalInfoDialog.cpp", "personal data form: nothing shows it"),
    ("Zevaz::forms::CPersonalInfoFields", "personal data form: nothing shows it"),
    ("account/vip/VipStatusPanel.cpp", "VIP status panel: nothing constructs it"),
    # Linked through the button table the web cashier inherits from the classic one, so the
    # report sees them reached; only the classic cashier's buttons (and the tiled lobby, for
    # the VIP status) open them.
    ("account/cashier/TransferRealMoneyDialog.cpp",
     "native money transfer and its confirmation: transfers go through the web cashier"),
    ("account/vip/VipStatusDialog.cpp", "VIP status dialog: the classic cashier and tiled lobby"),
    ("account/vip/VipStatusView.cpp", "VIP status rows: only the VIP status dialog and panel"),
    ("account/vip/VipSuitSelectionPanel.cpp", "VIP suit choice: nothing constructs it"),
    ("dialogs/vip/VipStatusSuitSelectionDialog.cpp", "VIP suit dialog: nothing constructs it"),
    ("Zevaz::forms::CActivateAccountHTMLDialog", "web activation: the live window is another"),
    ("Zevaz::forms::CChangePhoneNumberHTMLDialog", "phone change page: nothing creates it"),
    ("Zevaz::forms::CVerificationHTMLDialog", "web verification: the live window is another"),
    ("Zevaz::forms::CAvatarManagerDialog", "native avatar manager: the client never opens it"),
    ("controls/selection/", "selection area: only the native avatar manager"),
    ("Zevaz::scl::CSelectionArea", "selection area: only the native avatar manager"),
    ("Zevaz::scl::ISelectionAreaEvents", "selection area: only the native avatar manager"),
    ("Zevaz::scl::QtSelectionArea", "selection area: only the native avatar manager"),
    ("Zevaz::forms::CCalendarPanel", "calendar panel: nothing creates it"),
    ("controls/calendar/", "calendar control: only the calendar panel"),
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
    ("Zevaz::gui::CPanelRef<Zevaz::forms::CTableCreationDesktopPanel>",
     "private and club table creation: nothing opens it"),
    ("lobbydialogs/web/WebPromptDialogs.cpp", "advertising, freeroll and display-name prompts"),
    ("settings/skins/TableSkinSwitcherDialog.cpp", "table skin switcher: nothing opens it"),
    ("table/panels/money/BuyInDialogs.cpp", "buy-in dialogs: seats go through the seat-cash dialog"),
    ("Zevaz::gui::CPanelRef<Zevaz::forms::CTableBuyInInfoPanel>",
     "buy-in dialogs: seats go through the seat-cash dialog"),
    ("lobby/account/FinancialHistory", "financial history: a page of the web cashier here"),
    ("services/purchasing/InAppPurchasingService.cpp",
     "in-app purchasing services: the desktop client never calls the application manager's "
     "accessors that create them"),
    ("services/purchasing/InAppStore.cpp",
     "in-app store: made on first use, and its only user, the in-app purchasing service, is "
     "never created on the desktop"),
    ("Zevaz::cc::CListenerList<Zevaz::cc::IInAppPurchasingServiceEvents>",
     "in-app purchasing services: the desktop client never calls the application manager's "
     "accessors that create them"),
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
    # A source's entry holds for its header too, where the code of a batch's inline functions
    # is told.
    if path and path.endswith(".h"):
        path = path[:-2] + ".cpp"
    for prefix, reason in ALLOWED:
        if (path and path.startswith(prefix)) or (cls and cls.startswith(prefix)):
            return reason
    return None


def product_objects(build):
    """The product libraries' objects: (member, object path, sources) each, member being the
    archive member the linkers' maps name ('libfolder.a', 'File.cpp.o') and sources the sources
    compiled into it, relative to the project (one, or those of a batch)."""
    objects = []
    with open(os.path.join(build, "compile_commands.json")) as f:
        for entry in json.load(f):
            args = shlex.split(entry["command"])
            if "-o" not in args:
                continue
            obj = os.path.normpath(os.path.join(entry["directory"], args[args.index("-o") + 1]))
            m = OBJECT_FOLDER.match(os.path.relpath(obj, build))
            if not m or m.group(1) not in PRODUCT:
                continue
            src = os.path.normpath(os.path.join(entry["directory"], entry["file"]))
            sources = batch_sources(src) if "/Batches/" in src else [src]
            sources = [s[len(ROOT) + 1:] for s in sources if s.startswith(ROOT + "/")]
            # Generated sources (meta-object code in the build folder) are not counted.
            sources = [s for s in sources if s.split("/")[0] in PRODUCT]
            if sources:
                objects.append((("lib%s.a" % m.group(1), os.path.basename(obj)), obj, sources))
    return objects


# A library's objects lie below its own folder of the build: folder/CMakeFiles/folder.dir/.
OBJECT_FOLDER = re.compile(r"([a-z]+)/CMakeFiles/\1\.dir/")
BATCH_INCLUDE = re.compile(r'^#include "([^"]+)"', re.M)


def batch_sources(batch):
    """The sources a batch file includes, in order (each by its place relative to the batch)."""
    with open(batch) as f:
        text = f.read()
    folder = os.path.dirname(batch)
    return [os.path.normpath(os.path.join(folder, rel)) for rel in BATCH_INCLUDE.findall(text)]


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


SHF_GROUP = 0x200
SHT_SYMTAB = 2
SHT_RELA = 4
SHT_SYMTAB_SHNDX = 18
SHN_XINDEX = 0xFFFF


class ElfObject:
    """An ELF64 little-endian relocatable object's section table, read straight from the file
    (a readelf run per object cost most of the report's time); section contents on demand."""

    def __init__(self, path):
        self.path = path
        self.sections = []  # (name, type, flags, offset, size, link, info)
        with open(path, "rb") as f:
            head = f.read(64)
            if len(head) < 64 or head[:4] != b"\x7fELF" or head[4] != 2 or head[5] != 1:
                return
            shoff, = struct.unpack_from("<Q", head, 0x28)
            shentsize, shnum, shstrndx = struct.unpack_from("<HHH", head, 0x3A)
            if shoff == 0 or shentsize < 64:
                return
            f.seek(shoff)
            first = f.read(shentsize)
            if len(first) < 64:
                return
            # Past 0xff00 sections the real count and string table index live in section 0.
            if shnum == 0:
                shnum, = struct.unpack_from("<Q", first, 0x20)
            if shstrndx == SHN_XINDEX:
                shstrndx, = struct.unpack_from("<I", first, 0x28)
            table = first + f.read(shentsize * (shnum - 1))
            if len(table) < shentsize * shnum or shstrndx >= shnum:
                return
            str_offset, str_size = struct.unpack_from("<QQ", table, shstrndx * shentsize + 0x18)
            f.seek(str_offset)
            names = f.read(str_size)
        for i in range(shnum):
            name_at, kind, flags, _, offset, size, link, info = struct.unpack_from(
                "<IIQQQQII", table, i * shentsize)
            end = names.find(b"\0", name_at)
            name = names[name_at:end].decode("utf-8", "replace") if 0 <= name_at < end else ""
            self.sections.append((name, kind, flags, offset, size, link, info))

    def data(self, index):
        _, _, _, offset, size, _, _ = self.sections[index]
        with open(self.path, "rb") as f:
            f.seek(offset)
            return f.read(size)

    def index_of(self, name):
        return next((i for i, s in enumerate(self.sections) if s[0] == name), None)

    def symbol_sections(self):
        """Per symbol, the index of the section it is defined in."""
        symtab = next((i for i, s in enumerate(self.sections) if s[1] == SHT_SYMTAB), None)
        if symtab is None:
            return []
        data = self.data(symtab)
        shndx = [struct.unpack_from("<H", data, at + 6)[0] for at in range(0, len(data) - 23, 24)]
        extended = next((i for i, s in enumerate(self.sections)
                         if s[1] == SHT_SYMTAB_SHNDX and s[5] == symtab), None)
        if extended is not None:
            big = self.data(extended)
            for n, index in enumerate(shndx):
                if index == SHN_XINDEX and 4 * n + 4 <= len(big):
                    shndx[n], = struct.unpack_from("<I", big, 4 * n)
        return shndx

    def relocations(self, target):
        """The relocations applied to section target: offset -> (symbol, addend)."""
        result = {}
        for i, (_, kind, _, _, _, _, info) in enumerate(self.sections):
            if kind == SHT_RELA and info == target:
                data = self.data(i)
                for at in range(0, len(data) - 23, 24):
                    offset, rinfo, addend = struct.unpack_from("<QQq", data, at)
                    result[offset] = (rinfo >> 32, addend)
        return result


def uleb(data, at, signed=False):
    """A LEB128 number at offset at, and the offset after it."""
    value = shift = 0
    while True:
        byte = data[at]
        at += 1
        value |= (byte & 0x7F) << shift
        shift += 7
        if byte < 0x80:
            return (value - (1 << shift) if signed and byte & 0x40 else value), at


# DWARF forms a line table header uses for its directory and file entries: fixed sizes.
FIXED_FORMS = {0x0B: 1, 0x05: 2, 0x06: 4, 0x07: 8, 0x1E: 16, 0x0E: 4, 0x1F: 4}


def function_files(obj):
    """Per function section of the object (by index), the file its code's first line lies in,
    as written in the object's line tables (absolute, or relative to the compiler's folder)."""
    line_index = obj.index_of(".debug_line")
    if line_index is None:
        return {}
    data = obj.data(line_index)
    relocs = obj.relocations(line_index)
    symbol_section = obj.symbol_sections()
    str_index = obj.index_of(".debug_line_str")
    line_str = obj.data(str_index) if str_index is not None else b""

    def string_at(at):
        """A DW_FORM_line_strp at offset at: the relocation holds the string's offset."""
        _, addend = relocs.get(at, (0, struct.unpack_from("<I", data, at)[0]))
        end = line_str.find(b"\0", addend)
        return line_str[addend:end].decode("utf-8", "replace") if end >= 0 else ""

    result = {}
    unit = 0
    while unit + 4 <= len(data):
        length, = struct.unpack_from("<I", data, unit)
        if length >= 0xFFFFFFF0:
            break  # 64-bit DWARF: not written by the compilers in use
        end = unit + 4 + length
        version, = struct.unpack_from("<H", data, unit + 4)
        if version != 5:
            raise ValueError("%s: line tables of DWARF %d, not 5" % (obj.path, version))
        at = unit + 8  # past the address and segment selector sizes
        header_length, = struct.unpack_from("<I", data, at)
        at += 4
        program = at + header_length
        at += 3  # minimum instruction length, maximum operations, default is_stmt
        line_base = struct.unpack_from("<b", data, at)[0]
        line_range = data[at + 1]
        opcode_base = data[at + 2]
        lengths = data[at + 3:at + 2 + opcode_base]
        at += 2 + opcode_base
        dirs, files = [], []
        for table in (dirs, files):
            formats = []
            count = data[at]
            at += 1
            for _ in range(count):
                kind, at = uleb(data, at)
                form, at = uleb(data, at)
                formats.append((kind, form))
            entries, at = uleb(data, at)
            for _ in range(entries):
                path, folder = "", 0
                for kind, form in formats:
                    if form == 0x08:
                        stop = data.index(b"\0", at)
                        value, at = data[at:stop].decode("utf-8", "replace"), stop + 1
                    elif form == 0x0F:
                        value, at = uleb(data, at)
                    elif form == 0x09:
                        size, at = uleb(data, at)
                        value, at = None, at + size
                    elif form in FIXED_FORMS:
                        value = string_at(at) if form == 0x1F else None
                        at += FIXED_FORMS[form]
                    else:
                        raise ValueError("%s: line table form %#x" % (obj.path, form))
                    if kind == 1:
                        path = value
                    elif kind == 2:
                        folder = value
                table.append((path, folder))
        # A folder is named relative to the compiler's own (entry 0), a file relative to its
        # folder.
        folders = [os.path.join(dirs[0][0], d) if dirs and i else d
                   for i, (d, _) in enumerate(dirs)]
        paths = []
        for name, folder in files:
            if folder < len(folders) and not name.startswith("/"):
                name = os.path.join(folders[folder], name)
            paths.append(os.path.normpath(name) if name else "")

        # The program: only the file of each sequence's first line matters.
        at = program
        section, file_no, line, found = None, 1, 1, False
        while at < end:
            op = data[at]
            at += 1
            row = False
            if op >= opcode_base:
                line += line_base + (op - opcode_base) % line_range
                row = True
            elif op == 0:
                size, at = uleb(data, at)
                sub = data[at]
                if sub == 1:  # end of sequence
                    section, file_no, line, found = None, 1, 1, False
                elif sub == 2:  # set address: the relocation names the function's section
                    symbol, _ = relocs.get(at + 1, (None, 0))
                    if symbol is not None and symbol < len(symbol_section):
                        section = symbol_section[symbol]
                at += size
            elif op == 1:
                row = True
            elif op == 3:
                delta, at = uleb(data, at, signed=True)
                line += delta
            elif op == 4:
                file_no, at = uleb(data, at)
            elif op == 9:
                at += 2
            else:
                for _ in range(lengths[op - 1] if op - 1 < len(lengths) else 0):
                    _, at = uleb(data, at)
            # The first line of real code (line 0 is code of no line: the compiler's own).
            if row and not found and section is not None and line != 0:
                found = True
                if file_no < len(paths) and section not in result:
                    result[section] = paths[file_no]
        unit = end
    return result


class Unit:
    """What one file put into an object, told by the object's line tables: a source's own
    function sections; its sections that show no sign of use (the object's static initialisers,
    all in one section, and the code the source's lambdas have std::function run, which lies in
    the standard library's header); and the shared copies of inline functions and templates
    (comdat groups) whose code it holds, a header of the product being a unit of its own for
    those. The shared sections whose code lies in no file of the product's (the compiler's own,
    such as implicit constructors, and the standard library's and Qt's templates) are the
    object's first source's guesses. A source counts as used when the programs keep any of its
    own sections, or any shared one it defines (its templates' explicit instantiations)."""

    def __init__(self, member, source):
        self.member = member
        self.source = source
        self.own = set()
        self.loose = set()
        self.shared = set()
        self.guessed = set()


def object_units(member, path, sources):
    """The units of one object: one per source, in the order of its sources, then one per
    header of the product that holds code of it."""
    units = [Unit(member, source) for source in sources]
    headers = []
    obj = ElfObject(path)
    files = function_files(obj)
    by_file = {}

    def unit_of(index):
        """The unit of the file that holds the code of section index; None when that is no
        file of the product's."""
        name = files.get(index)
        if name not in by_file:
            unit = next((u for u in units if name and
                         (name == u.source or name.endswith("/" + u.source))), None)
            rel = name[len(ROOT) + 1:] if name and name.startswith(ROOT + "/") else ""
            if unit is None and rel.split("/")[0] in PRODUCT:
                unit = Unit(member, rel)
                headers.append(unit)
            by_file[name] = unit
        return by_file[name]

    for index, (name, _, flags, _, _, _, _) in enumerate(obj.sections):
        if not name.startswith(".text."):
            continue
        unit = unit_of(index)
        if flags & SHF_GROUP:
            if unit is None:
                units[0].guessed.add(name)
            else:
                unit.shared.add(name)
        elif unit in units and name != ".text.startup":
            unit.own.add(name)
        else:
            (unit or units[0]).loose.add(name)
    return units + headers


def self_test():
    """Compiles two small sources as one batch and alone, and checks which source each
    function section is told to."""
    import tempfile
    sources = {
        "lib/a.cpp": "int alpha() { return 1; }\nint g = alpha();\n",
        "lib/b.cpp": "namespace { int beta() { return 2; } }\nint gamma() { return beta(); }\n"
                     "template <class T> T twice(T v) { return v + v; }\n"
                     "int delta() { return twice(3); }\n",
    }
    expected = {
        "lib/a.cpp": ({".text._Z5alphav"}, {".text.startup"}, set()),
        "lib/b.cpp": ({".text._ZN12_GLOBAL__N_14betaEv", ".text._Z5gammav", ".text._Z5deltav"},
                      set(), {".text._Z5twiceIiET_S0_"}),
    }
    with tempfile.TemporaryDirectory() as folder:
        for rel, text in sources.items():
            os.makedirs(os.path.join(folder, os.path.dirname(rel)), exist_ok=True)
            with open(os.path.join(folder, rel), "w") as f:
                f.write(text)
        with open(os.path.join(folder, "batch.cpp"), "w") as f:
            f.write("".join('#include "%s"\n' % rel for rel in sources))
        failures = []
        for name, source in (("batch", "batch.cpp"), ("alone", "lib/b.cpp")):
            obj = os.path.join(folder, name + ".o")
            subprocess.run(["clang++-14", "-c", "-O0", "-gline-tables-only", "-ffunction-sections",
                            "-o", obj, source], cwd=folder, check=True)
            names = list(sources) if name == "batch" else [source]
            for unit in object_units(("lib.a", name + ".o"), obj, names):
                want = expected[unit.source]
                if name == "alone":
                    want = (want[0], set(), want[2])
                found = (unit.own, unit.loose, unit.shared)
                if found != want:
                    failures.append("%s, %s: found %s, expected %s" % (name, unit.source, found,
                                                                       want))
    for failure in failures:
        print("unreached self-test failed: " + failure)
    return 1 if failures else 0


def main():
    if sys.argv[1:] == ["--self-test"]:
        return self_test()
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    parser.add_argument("--report", required=True)
    parser.add_argument("programs", nargs="+")
    args = parser.parse_args()

    units = []
    for member, path, sources in product_objects(args.build):
        if os.path.exists(path):
            units += object_units(member, path, sources)
    members = {u.member for u in units}

    # What any of the programs keeps.
    placed = collections.defaultdict(set)
    for program in args.programs:
        _, mapfile = program.split(":", 1)
        for key, names in placed_sections(mapfile, members).items():
            placed[key] |= names
    kept_anywhere = set().union(*placed.values()) if placed else set()

    dead_files = []
    unreached = collections.defaultdict(set)  # source -> its function sections never kept
    first_holder = {}
    for unit in units:
        if unit.own and not ((unit.own | unit.shared) & placed.get(unit.member, set())):
            dead_files.append(unit.source)
        unreached[unit.source] |= {n for n in unit.own | unit.loose if n not in kept_anywhere}
        for name in unit.shared:
            first_holder.setdefault(name, unit.source)
    for unit in units:
        for name in unit.guessed:
            first_holder.setdefault(name, unit.source)
    for name, source in first_holder.items():
        if name not in kept_anywhere:
            unreached[source].add(name)

    symbols = sorted({n[len(".text."):] for names in unreached.values() for n in names})
    readable = dict(zip(symbols, demangle(symbols)))
    by_folder = collections.defaultdict(lambda: collections.defaultdict(set))
    for source, names in unreached.items():
        for n in names:
            text = readable[n[len(".text."):]]
            by_folder[os.path.dirname(source)][qualifier(text)].add(text)

    # Classes with a constructor in the product of which no program keeps any.
    ctor = re.compile(r"^\.text\._ZN(?:K)?.+?C[12]E")
    # Each constructor's holders: the files its code lies in, else every object's guess.
    ctor_holders = collections.defaultdict(set)
    guessed_holders = collections.defaultdict(set)
    for unit in units:
        for n in unit.own | unit.loose | unit.shared:
            if ctor.match(n):
                ctor_holders[n].add(unit.source)
        for n in unit.guessed:
            if ctor.match(n):
                guessed_holders[n].add(unit.source)
    for n, holders in guessed_holders.items():
        if n not in ctor_holders:
            ctor_holders[n] = holders
    ctor_names = sorted(ctor_holders)
    ctor_text = dict(zip(ctor_names, demangle([n[len(".text."):] for n in ctor_names])))
    constructed = {qualifier(ctor_text[n]) for n in ctor_names if n in kept_anywhere}
    never = collections.defaultdict(set)
    for n in ctor_names:
        cls = qualifier(ctor_text[n])
        if cls and cls not in constructed and "(anonymous namespace)" not in cls \
                and "lambda" not in cls \
                and not cls.startswith(("std::", "__gnu_cxx::", "testing::", "Q")):
            never[cls] |= ctor_holders[n]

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
