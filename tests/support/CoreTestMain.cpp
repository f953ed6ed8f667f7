#include <QGuiApplication>
#include <gmock/gmock.h>

// The core's tests: no widget, but screens, fonts and colours come from Qt
// Gui, headless as everywhere in the tests.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
