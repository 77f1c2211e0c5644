// main() for gtest binaries that drive widgets: one QApplication for the
// whole run, destroyed before the process exits. Offscreen unless told
// otherwise, so listing and running tests needs no display.
#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
