// One QApplication for every test of the control library, on the offscreen
// platform (QML with the software renderer) at a fixed DPI so that pixels and fonts are the same
// everywhere.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdio>

namespace {

QtMessageHandler g_previousHandler = nullptr;

// The offscreen platform warns about every top-level window it cannot size-hint.
void quietHandler(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text.contains(QLatin1String("propagateSizeHints"))) {
        return;
    }
    if (g_previousHandler != nullptr) {
        g_previousHandler(type, context, text);
    } else {
        std::fprintf(stderr, "%s\n", qPrintable(text));
    }
}

class QtApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
        // QML renders without a GPU on the offscreen platform.
        qputenv("QT_QUICK_BACKEND", "software");
        // A test that needs a high-density screen runs this program again with a factor.
        const QByteArray factor = qgetenv("VZ_TEST_SCALE_FACTOR");
        qputenv("QT_SCALE_FACTOR", factor.isEmpty() ? QByteArray("1") : factor);
        QApplication::setAttribute(Qt::AA_Use96Dpi);
        static int argc = 1;
        static char name[] = "test_controls";
        static char* argv[] = {name, nullptr};
        m_app = new QApplication(argc, argv);
        g_previousHandler = qInstallMessageHandler(quietHandler);
    }
    void TearDown() override {
        delete m_app;
        m_app = nullptr;
    }

private:
    QApplication* m_app = nullptr;
};

const auto* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment());

}  // namespace
