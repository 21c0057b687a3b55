// The engine measures and paints text, which needs a QGuiApplication (the
// test harness runs it on the offscreen platform).
#include <QGuiApplication>

#include <gtest/gtest.h>

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
