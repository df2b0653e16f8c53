// Edits: validators, decimal separators, silent setters and hot-key capture.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QTest>
#include <cstdlib>
#include <functional>
#include <limits>
#include <map>
#include <vector>

#include "controls/edit/Edit.h"
#include "kinds_fixture.h"
#include "tests/support/ScopedConfig.h"

using namespace Zevaz::scl;
using namespace Zevaz::scl::test;

namespace {

class EditCounter : public IEditEvents {
public:
    void onEditTextChanged(IEdit* /*edit*/) override { ++changes; }
    int changes = 0;
};

QValidator::State check(const IEdit& edit, const char* text) {
    QString s = QString::fromUtf8(text);
    int pos = 0;
    return edit.validator()->validate(s, pos);
}

TEST(EditTest, ValidatorsAcceptWhatTheirKindAllows) {
    EXPECT_EQ(IEdit::create(3, nullptr), nullptr);
    CWidgetEdit edit(nullptr, false);
    edit.setIntValidator(true, "", std::numeric_limits<int>::min(), 100);
    EXPECT_EQ(edit.validatorKind(), kValidatorInt);
    EXPECT_EQ(check(edit, "-2000000"), QValidator::Acceptable);
    EXPECT_NE(check(edit, "101"), QValidator::Acceptable);
    edit.setIntValidator(true, "", 0, std::numeric_limits<int>::max());
    EXPECT_EQ(check(edit, "2000000000"), QValidator::Acceptable);

    edit.setFreeTextValidator(true);
    EXPECT_EQ(check(edit, "Hi there, 100% \"ok\"!"), QValidator::Acceptable);
    EXPECT_EQ(check(edit, "caf\xc3\xa9"), QValidator::Invalid);
    edit.setEmailValidator(true, "");
    EXPECT_EQ(check(edit, "player@room.com"), QValidator::Acceptable);
    EXPECT_NE(check(edit, "player@"), QValidator::Acceptable);
    edit.setDashedNumberValidator(true, "");
    EXPECT_EQ(check(edit, "12-34-56"), QValidator::Acceptable);
    edit.setEmailValidator(false, "");
    EXPECT_EQ(edit.validator(), nullptr);
    EXPECT_EQ(edit.validatorKind(), kValidatorNone);
    edit.setInputMask("");
    EXPECT_EQ(edit.validatorKind(), kValidatorNone);
}

TEST(EditTest, DecimalSeparatorFollowsTheValidatorLocale) {
    ControlHost host;
    CWidgetEdit edit(nullptr, false);
    edit.createControl(host.window(), CPosition(0, 0, 100, 20), "", testFont(), 0, 1);
    edit.setDoubleValidator(true, "de", 2);
    edit.setText("1.50");
    EXPECT_EQ(edit.text(), "1,50");
    edit.setDoubleValidator(true, "en", 2);
    edit.setText("2,75");
    EXPECT_EQ(edit.text(), "2.75");
}

TEST(EditTest, CodeChangesAreSilentTypingIsReported) {
    ControlHost host;
    host.widget()->show();
    EditCounter sink;
    CWidgetEdit edit(&sink, false);
    edit.createControl(host.window(), CPosition(0, 0, 100, 20), "", testFont(), 0, 1);
    edit.setText("abc");
    edit.appendText("def");
    edit.selectAll();
    edit.setPlaceholderText("Search");
    EXPECT_EQ(edit.text(), "abcdef");
    EXPECT_EQ(sink.changes, 0);
    QTest::keyClick(edit.qtWidget(), Qt::Key_X);
    EXPECT_EQ(sink.changes, 1);
    EXPECT_EQ(edit.text(), "x");
}

// The keys that reach the edit's parent window (the edit's own keys stop at the edit).
class KeyCatcher : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The press of a modifier held with a key reaches the window by itself.
        const auto* key = static_cast<QKeyEvent*>(event);
        if (event->type() == QEvent::KeyPress && key->key() != Qt::Key_Control)
            keys.push_back(key->key());
        return QObject::eventFilter(watched, event);
    }
    std::vector<int> keys;
};

// An amount box that passes on the keys its validator refuses: digits and its point type in,
// a letter or a third decimal goes on to the window that holds it (a table's hot keys) and
// leaves the text as it was; a plain edit keeps every key, and Ctrl with a letter stays the
// edit's own (select all).
TEST(EditTest, AnEditPassingRefusedKeysLeavesThemToItsWindow) {
    for (const bool passes : {true, false}) {
        SCOPED_TRACE(passes);
        ControlHost host;
        host.widget()->show();
        CWidgetEdit edit(nullptr, false);
        edit.createControl(host.window(), CPosition(0, 0, 100, 20), "", testFont(), 0, 1);
        edit.setDoubleValidator(true, "en", 2);
        edit.setPassesRefusedKeys(passes);
        KeyCatcher catcher;
        host.widget()->installEventFilter(&catcher);
        QWidget* line = edit.qtWidget();
        QTest::keyClicks(line, "2.5");
        QTest::keyClick(line, Qt::Key_R);
        QTest::keyClick(line, Qt::Key_0);
        QTest::keyClick(line, Qt::Key_7);
        QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(edit.text(), "2.50");
        const std::vector<int> passed =
            passes ? std::vector<int>{Qt::Key_R, Qt::Key_7} : std::vector<int>();
        EXPECT_EQ(catcher.keys, passed);
        EXPECT_EQ(edit.selectionLength(), 4);
    }
}

// How far, on average, the pixels that differ from the corner's lie from it: the ink's
// contrast against the field.
double inkContrast(const QImage& image) {
    const QColor field = image.pixelColor(0, 0);
    double sum = 0;
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            const int d = std::abs(c.red() - field.red()) + std::abs(c.green() - field.green()) +
                          std::abs(c.blue() - field.blue());
            if (d > 24) {
                sum += d;
                ++count;
            }
        }
    return count == 0 ? 0 : sum / count;
}

// A skinned edit's colour comes in a style sheet, which Qt also takes for the placeholder: the
// login box's empty "Password" read as a typed word. The placeholder is drawn dimmer than the
// same word typed, in a light or a dark text colour, and stays so when the style changes.
TEST(EditTest, ThePlaceholderIsDrawnDimmerThanTypedText) {
    for (const ColorWord colour : {0xFFE8ECEFu, 0xFF101010u}) {
        SCOPED_TRACE(colour);
        ControlHost host(160, 30);
        host.widget()->setStyleSheet(colour == 0xFFE8ECEFu ? "background: #202428;"
                                                           : "background: #F0F0F0;");
        host.widget()->show();
        CWidgetEdit edit(nullptr, false);
        edit.createControl(
            host.window(), CPosition(0, 0, 160, 30), "",
            CFontInfo("Arial", 12.0, true, false, false, CFontInfo::ClearType, colour), 0, 1);
        edit.setBackgroundColor(colour == 0xFFE8ECEFu ? 0xFF202428u : 0xFFF0F0F0u);
        edit.setPlaceholderText("Password");
        QApplication::processEvents();
        const double placeholder = inkContrast(edit.qtWidget()->grab().toImage());
        edit.setText("Password");
        QApplication::processEvents();
        const double typed = inkContrast(edit.qtWidget()->grab().toImage());
        ASSERT_GT(placeholder, 0);
        EXPECT_LT(placeholder, typed * 0.8);
        // A new style (a disabled look, a colour set again) keeps the placeholder dim.
        edit.setText("");
        edit.setBackgroundColor(colour == 0xFFE8ECEFu ? 0xFF202428u : 0xFFF0F0F0u);
        QApplication::processEvents();
        EXPECT_LT(inkContrast(edit.qtWidget()->grab().toImage()), typed * 0.8);
    }
}

// One line of text stands in the middle of its box whatever the box's vertical anchor (the
// skins' edits anchor at the top, which drew the text against the box's top edge); the
// horizontal anchor still aligns it.
TEST(EditTest, TheTextStandsInTheMiddleOfItsBox) {
    const struct {
        int hAnchor;
        int vAnchor;
        Qt::Alignment expected;
    } cases[] = {{0, 0, Qt::AlignLeft | Qt::AlignVCenter},
                 {2, 0, Qt::AlignRight | Qt::AlignVCenter},
                 {1, 2, Qt::AlignHCenter | Qt::AlignVCenter}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hAnchor * 10 + c.vAnchor);
        ControlHost host(160, 40);
        CWidgetEdit edit(nullptr, false);
        CPosition at(0, 0, 160, 40);
        at.hAnchor = c.hAnchor;
        at.vAnchor = c.vAnchor;
        edit.createControl(host.window(), at, "Aq", CFontInfo("Arial", 9.0, false, false, false), 0,
                           1);
        auto* line = qobject_cast<QLineEdit*>(edit.qtWidget());
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->alignment(), c.expected);
    }
}

TEST(EditTest, HotKeyCaptureFollowsItsFlags) {
    ControlHost host;
    host.widget()->show();
    CWidgetEdit edit(nullptr, false);
    edit.createControl(host.window(), CPosition(0, 0, 100, 20), "", testFont(), 0, 1);
    auto* line = static_cast<QLineEdit*>(edit.qtWidget());
    struct Case {
        int flags;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QString expected;
    };
    const Case cases[] = {
        {kHotKeyAny, Qt::Key_Q, Qt::NoModifier, QStringLiteral("Q")},
        {kHotKeyAny, Qt::Key_F5, Qt::NoModifier, QString()},  // not a hot key
        {kHotKeyAny, Qt::Key_Backspace, Qt::NoModifier, QString()},
        {kHotKeyLetters, Qt::Key_5, Qt::NoModifier, QString()},
        {kHotKeyLetters, Qt::Key_A, Qt::ControlModifier, QString()},
        {kHotKeyLetters | kHotKeyDigits | kHotKeyModifiers, Qt::Key_Plus, Qt::NoModifier,
         QString()},
        {kHotKeyLetters | kHotKeyDigits | kHotKeyModifiers, Qt::Key_Escape, Qt::NoModifier,
         QString()},
    };
    for (const Case& c : cases) {
        edit.setHotKeyMode(true, c.flags);
        line->setText(QStringLiteral("old"));
        QTest::keyClick(line, c.key, c.modifiers);
        EXPECT_EQ(line->text(), c.expected) << c.flags << " key " << c.key;
    }
    // Without hot-key mode keys type as usual.
    edit.setHotKeyMode(false, 0);
    line->clear();
    QTest::keyClick(line, Qt::Key_5);
    EXPECT_EQ(line->text(), QStringLiteral("5"));
}

// A key the platform cannot name is dropped, never typed; a keypad key counts as pressed
// without modifiers, so the modifiers held with it do not empty the field.
TEST(EditTest, HotKeyCaptureDropsUnnamedKeysAndTakesKeypadKeys) {
    const auto named = [](int key) { return QKeySequence(key).toString(QKeySequence::NativeText); };
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool cleared;
        QString text;
    };
    const Case cases[] = {
        {Qt::Key_Asterisk, Qt::ControlModifier | Qt::KeypadModifier, false,
         named(Qt::CTRL | Qt::Key_Asterisk)},
        {Qt::Key_Slash, Qt::KeypadModifier, false, QStringLiteral("/")},
        {Qt::Key_Asterisk, Qt::ControlModifier, true, QString()},
        {Qt::Key_Plus, Qt::ShiftModifier | Qt::KeypadModifier, true, QString()},  // no +/- class
        {Qt::Key_5, Qt::KeypadModifier, true, QString()},                         // no digits class
    };
    for (const Case& c : cases) {
        const CHotKeyPress press = hotKeyPress(c.key, c.modifiers, kHotKeyLetters, true);
        EXPECT_TRUE(press.known) << c.key;
        EXPECT_EQ(press.cleared, c.cleared) << c.key;
        EXPECT_EQ(press.text, c.text) << c.key;
    }
    EXPECT_FALSE(hotKeyPress(Qt::Key_unknown, Qt::NoModifier, kHotKeyLetters, true).known);

    ControlHost host;
    host.widget()->show();
    CWidgetEdit edit(nullptr, false);
    edit.createControl(host.window(), CPosition(0, 0, 100, 20), "", testFont(), 0, 1);
    auto* line = static_cast<QLineEdit*>(edit.qtWidget());
    edit.setHotKeyMode(true, kHotKeyLetters);
    // Without the hot-key expression nothing but the capture keeps typed text out, and the
    // keypad key's full name stays.
    edit.setHotKeyValidator(false, "en");
    line->setText(QStringLiteral("K"));
    QKeyEvent unnamed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("\u00e9"));
    QApplication::sendEvent(line, &unnamed);
    EXPECT_EQ(line->text(), QStringLiteral("K"));
    QTest::keyClick(line, Qt::Key_Asterisk, Qt::ControlModifier | Qt::KeypadModifier);
    EXPECT_EQ(line->text(), named(Qt::CTRL | Qt::Key_Asterisk));
}

// A hot key is kept by its stored name, which the tables match against, and shown and typed in
// the player's language: the field shows "Bild auf" where text() answers "PgUp".
TEST(EditTest, AHotKeyIsStoredByItsNameAndShownInThePlayersLanguage) {
    const vztest::CScopedGlobalStrings keep;
    vztest::CScopedGlobalStrings::set(
        std::map<CStringUtf8, CStringUtf8>{{"common-string.hot-key.Up.de", "Hoch"},
                                           {"common-string.hot-key.PgUp.de", "Bild auf"},
                                           {"common-string.hot-key.Down.de", "Runter"}});
    globalStrings().setQualifier("de");
    ControlHost host;
    host.widget()->show();
    EditCounter counter;
    CWidgetEdit edit(&counter, false);
    edit.createControl(host.window(), CPosition(0, 0, 100, 20), "", testFont(), 0, 1);
    auto* line = static_cast<QLineEdit*>(edit.qtWidget());
    edit.window().setText("Up");  // set before the mode, as a page loads its block
    edit.setHotKeyMode(true, kHotKeyLetters | kHotKeyArrows);
    EXPECT_EQ(line->text(), QStringLiteral("Hoch"));
    EXPECT_EQ(edit.window().text(), "Up");

    struct Case {
        const char* name;
        std::function<void()> act;
        const char* shown;
        const char* stored;
    };
    const Case cases[] = {
        {"set from code", [&] { edit.window().setText("PgUp"); }, "Bild auf", "PgUp"},
        {"a letter", [&] { edit.window().setText("C"); }, "C", "C"},
        {"an arrow pressed", [&] { QTest::keyClick(line, Qt::Key_Down); }, "Runter", "Down"},
        {"a name without a translation", [&] { QTest::keyClick(line, Qt::Key_Left); }, "Left",
         "Left"},
        {"a refused key", [&] { QTest::keyClick(line, Qt::Key_7); }, "", ""},
        {"typed in German", [&] { line->insert(QStringLiteral("Hoch")); }, "Hoch", "Up"},
        {"typed as stored", [&] { line->insert(QStringLiteral("Down")); }, "Down", "Down"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        line->clear();
        c.act();
        EXPECT_EQ(line->text(), QString::fromUtf8(c.shown));
        EXPECT_EQ(edit.window().text(), c.stored);
    }
    // What names no key is not typed at all.
    line->clear();
    line->insert(QStringLiteral("Hochx"));
    EXPECT_EQ(line->text(), QString());
    line->insert(QStringLiteral("Bild"));  // the start of a name
    EXPECT_EQ(line->text(), QStringLiteral("Bild"));
    EXPECT_EQ(edit.window().text(), "");
    const int changes = counter.changes;
    QTest::keyClick(line, Qt::Key_PageUp);
    EXPECT_EQ(counter.changes, changes + 1) << "a press reports one change";

    // In English the stored name is shown; out of hot-key mode the field holds the key as text.
    globalStrings().setQualifier("");
    edit.window().setText("Up");
    EXPECT_EQ(line->text(), QStringLiteral("Up"));
    globalStrings().setQualifier("de");
    edit.window().setText("Up");
    edit.setHotKeyMode(false, 0);
    EXPECT_EQ(line->text(), QStringLiteral("Up"));
    EXPECT_EQ(edit.window().text(), "Up");
}

TEST(EditTest, StyleClosesItsBlockAndFadesDisabledText) {
    ControlHost host;
    CWidgetEdit edit(nullptr, false);
    edit.createControl(host.window(), CPosition(0, 0, 100, 20), "", testFont(), 0, 1);
    const QString style = edit.updateStyle();
    EXPECT_TRUE(style.contains(QStringLiteral("; } #"))) << style.toStdString();
    EXPECT_TRUE(
        style.contains(QStringLiteral(":disabled { color: rgba( 0, 0, 0, 0.5647058823529 )")))
        << style.toStdString();
    edit.setBackgroundColor(0xFF102030);
    EXPECT_TRUE(
        edit.updateStyle().contains(QStringLiteral("background-color: rgba( 48, 32, 16, 1 )")));
}

}  // namespace
