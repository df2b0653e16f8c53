// One QApplication for the table tests: offscreen and at a fixed DPI, so pictures and fonts
// can be made.
#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

namespace {

class TableEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
        QApplication::setAttribute(Qt::AA_Use96Dpi);
        static int argc = 1;
        static char name[] = "test_table";
        static char* argv[] = {name, nullptr};
        m_app = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override { m_app.reset(); }

private:
    std::unique_ptr<QApplication> m_app;
};

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new TableEnvironment);

}  // namespace
