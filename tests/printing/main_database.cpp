// The printing tests that read documents: one demo station database for the
// whole program (creating it takes seconds), laid out on the offscreen platform.
#include "DemoStation.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

namespace {

class DemoEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { demo::setUp(); }
    void TearDown() override { demo::tearDown(); }
};

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new DemoEnvironment);
    return RUN_ALL_TESTS();
}
