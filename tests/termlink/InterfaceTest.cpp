/*
 * Exercises the library's exported C functions through the fixture's `api`: per-slot rules for
 * integer and string tags, tree ids and sub-trees, the state before the first create, locking
 * between threads and during a running transaction, open and close order, callback registration,
 * and kinds that never reach the terminal. Every test uses the one library loaded by the fixture,
 * so the trees that one call makes are the ones the next call sees. The test of the state before
 * the first create loads a separate copy of the file, so it gets globals that no earlier create
 * has touched. Most tests are tables of cases, each checked under SCOPED_TRACE so that a failing
 * row names itself.
 */
#include "TermlinkFixture.h"

#include "support/TermsimLauncher.h"

#include <atomic>
#include <cstring>
#include <thread>

namespace {

using InterfaceTest = TermlinkFixture;

// Print callback that refuses: registration hands its 7 straight back to the caller, and the
// following purchase shows no print callback was kept.
int32_t refusingPrint(const char*, int32_t, int32_t, int32_t)
{
    return 7;
}

// Dialog callback that refuses in the same way, with its 7 returned by RegisterDialogCB.
int32_t refusingDialog(int32_t, int32_t)
{
    return 7;
}

// Print callback that accepts; the probe registers it from a second thread during a run, where the
// registration is expected to return -108.
int32_t acceptingPrint(const char*, int32_t, int32_t, int32_t)
{
    return 0;
}

TEST_F(InterfaceTest, IntegerTagsFollowTheTagTable)
{
    // createTrees is expected to hand back the input tree id, 1, which the rows below use
    // directly.
    const int in = createTrees(1);
    ASSERT_EQ(in, 1);
    struct Case
    {
        int tree;
        unsigned tag;
        int32_t value;
        int32_t added;  // result of AddIntTag
        int32_t read;   // result of GetIntTag afterwards
    };
    // Rows depend on their order, because each read sees what earlier rows left in the slot. A
    // refused add (-71) leaves the slot as it was: tag 4 was never set, so its read gives -72,
    // while tag 3 still reads 999999999 after the -5 row. When the tree or tag is not in the
    // table, both the add and the read give -70.
    const Case cases[] = {
        {1, 3, 1234, 0, 1234},
        {1, 3, 999999999, 0, 999999999},
        {1, 4, 1000000000, -71, -72},   // above the limit
        {1, 3, -5, -71, 999999999},     // compared unsigned; the old value stays
        {1, 5, 1000, -71, -72},
        {1, 12, 6, 0, 6},
        {1, 12, 7, -71, 6},
        {1, 40, 5, 0, 0},               // undefined slot inside the range
        {1, 99, 5, -70, -70},           // outside the range
        {1, 1, 5, -70, -70},            // a string slot
        {1, 16, 5, -70, -70},           // the sub-tree slot
        {3, 101, 10000000, 0, 10000000},
        {3, 103, 10000001, -71, -72},
        {3, 100, 5, 0, -72},            // accepted and dropped
        {3, 107, 5, 0, 0},
        {3, 3, 5, -70, -70},
        {4, 100, 5, -70, -70},
        {5, 3, 5, -70, -70},
        {0, 3, 5, -70, -70},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tree " << c.tree << " tag " << c.tag << " value " << c.value);
        EXPECT_EQ(api->AddIntTag(c.tree, c.tag, c.value), c.added);
        EXPECT_EQ(api->GetIntTag(c.tree, c.tag), c.read);
    }
}

// String slots check length and character class: tag 10 of tree 1 takes one to ten digits, and tag
// 1 of tree 2 refuses a dash and refuses five characters. Tag 102 of tree 3 wants a sign and
// eighteen digits, and seventeen are refused.
TEST_F(InterfaceTest, StringTagsFollowTheTagTable)
{
    createTrees(1);
    struct Case
    {
        int tree;
        unsigned tag;
        const char* text;
        int32_t added;
    };
    const Case cases[] = {
        {1, 10, "1234567890", 0},
        {1, 10, "12345678901", -71},   // eleven characters
        {1, 10, "12A", -71},
        {1, 10, "", -71},
        {2, 1, "ABC123", 0},
        {2, 1, "ABC-123", -71},       // letters and digits only
        {2, 1, "ABC12", -71},
        {2, 2, "261213101500", 0},
        {2, 2, "2612131015", -71},
        {2, 6, "AB \x7F" "12", 0},      // 0x7F still counts as printable
        {2, 6, "AB\x01" "123", -71},
        {2, 8, "411111******1111", 0},
        {2, 11, "12a4", -71},
        {2, 15, "000000123456", 0},
        {3, 102, "+000000000000012345", 0},
        {3, 102, "+00000000000001234", -71},
        {1, 3, "12", -70},             // an integer slot
        {1, 50, "x", 0},
        {4, 102, "x", -70},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tree " << c.tree << " tag " << c.tag << " text " << c.text);
        EXPECT_EQ(api->AddStringTag(c.tree, c.tag, c.text), c.added);
    }
    // GetStringTag gets no buffer size, so the buffer is made large and zeroed; every caller in
    // these tests uses the same 4097 bytes.
    char buffer[4097] = {};
    EXPECT_EQ(api->GetStringTag(tree::kInput, tag::kDocument, buffer), 0);
    EXPECT_STREQ(buffer, "1234567890");
    // Nothing set tag::kA on the output tree, so the read reports -72 rather than an empty string.
    EXPECT_EQ(api->GetStringTag(tree::kOutput, tag::kA, buffer), -72);
    EXPECT_EQ(api->GetStringTag(1, 50, buffer), 0);
    EXPECT_EQ(api->GetStringTag(tree::kInput, tag::kAmount, buffer), -70);
    // A null text is refused with the same -71 as an invalid one, not taken as an empty string.
    EXPECT_EQ(api->AddStringTag(tree::kInput, tag::kDocument, nullptr), -71);
}

TEST_F(InterfaceTest, TreeIdsAndSubTrees)
{
    // CreatePrmTree makes input tree 1 and output tree 2, with sub-tree ids 3 and 4 reached
    // through tag::kSubTree. Other arguments tried here, 5 and 1, give -70.
    EXPECT_EQ(api->CreatePrmTree(kind::kRefund), 0);
    EXPECT_EQ(api->GetInputTree(0), 1);
    EXPECT_EQ(api->GetInputTree(tag::kSubTree), 3);
    EXPECT_EQ(api->GetInputTree(5), -70);
    EXPECT_EQ(api->GetOutputTree(0), 2);
    EXPECT_EQ(api->GetOutputTree(tag::kSubTree), 4);
    EXPECT_EQ(api->GetOutputTree(1), -70);

    // The kind given to CreatePrmTree is stored as the transaction kind in both trees;
    // kind::kRefund reads back as 3.
    EXPECT_EQ(api->GetIntTag(tree::kInput, tag::kTransactionKind), 3);
    EXPECT_EQ(api->GetIntTag(tree::kOutput, tag::kTransactionKind), 3);
    EXPECT_EQ(api->GetIntTag(tree::kOutput, tag::kResponseCode), -72);

    // Sub-tree id 3 exists before it is linked: GetSubTree answers -73 until AddSubTree, then 3. A
    // sub-tree cannot itself hold tag 16.
    EXPECT_EQ(api->GetSubTree(tree::kInput, tag::kSubTree), -73);
    EXPECT_EQ(api->AddSubTree(tree::kInput, tag::kSubTree), 3);
    EXPECT_EQ(api->GetSubTree(tree::kInput, tag::kSubTree), 3);
    EXPECT_EQ(api->AddSubTree(tree::kOutput, tag::kSubTree), 4);
    EXPECT_EQ(api->AddSubTree(tree::kInput, tag::kAmount), -70);
    EXPECT_EQ(api->AddSubTree(3, 16), -70);

    // Release and create both start from empty trees.
    EXPECT_EQ(api->AddIntTag(tree::kInput, tag::kAmount, 100), 0);
    // ReleaseTree empties the tree, including its kind and its sub-tree link, but the id stays
    // valid; reads therefore give -72 or -73, not -70.
    EXPECT_EQ(api->ReleaseTree(1), 0);
    EXPECT_EQ(api->GetIntTag(tree::kInput, tag::kAmount), -72);
    EXPECT_EQ(api->GetIntTag(tree::kInput, tag::kTransactionKind), -72);
    EXPECT_EQ(api->GetSubTree(tree::kInput, tag::kSubTree), -73);

    // A kind above 9 is not stored, without an error.
    EXPECT_EQ(api->CreatePrmTree(12), 0);
    EXPECT_EQ(api->GetIntTag(tree::kInput, tag::kTransactionKind), -72);
}

TEST_F(InterfaceTest, TagFunctionsAnswerNoSuchTreeBeforeTheFirstCreate)
{
    std::string error;
    // loadCopy copies the library under a new file name, so this instance has globals that no
    // create in this process has touched.
    const TermlinkApi* fresh = TermlinkApi::loadCopy(programDir() + "/libtermlink-fresh.so", error);
    ASSERT_NE(fresh, nullptr) << error;
    char buffer[4097] = {};
    // Run twice, so that it also shows a ReleaseTree before any create leaves the no-tree state
    // unchanged.
    const auto expectNoTrees = [&] {
        EXPECT_EQ(fresh->GetInputTree(0), -70);
        EXPECT_EQ(fresh->GetOutputTree(0), -70);
        EXPECT_EQ(fresh->GetOutputTree(tag::kSubTree), -70);
        EXPECT_EQ(fresh->AddIntTag(tree::kInput, tag::kAmount, 100), -70);
        EXPECT_EQ(fresh->AddIntTag(1, 40, 5), -70);
        EXPECT_EQ(fresh->GetIntTag(tree::kInput, tag::kAmount), -70);
        EXPECT_EQ(fresh->AddStringTag(tree::kInput, tag::kDocument, "42"), -70);
        EXPECT_EQ(fresh->GetStringTag(tree::kInput, tag::kDocument, buffer), -70);
        EXPECT_EQ(fresh->AddSubTree(tree::kInput, tag::kSubTree), -70);
        EXPECT_EQ(fresh->GetSubTree(tree::kInput, tag::kSubTree), -70);
    };
    expectNoTrees();
    EXPECT_EQ(fresh->ReleaseTree(1), 0);  // creates nothing
    expectNoTrees();

    EXPECT_EQ(fresh->CreatePrmTree(kind::kPurchase), 0);
    EXPECT_EQ(fresh->GetOutputTree(0), 2);
    EXPECT_EQ(fresh->GetIntTag(tree::kInput, tag::kAmount), -72);
    EXPECT_EQ(fresh->AddIntTag(tree::kInput, tag::kAmount, 100), 0);
    EXPECT_EQ(fresh->ReleaseTree(1), 0);
    EXPECT_EQ(fresh->GetIntTag(tree::kInput, tag::kAmount), -72); // released trees still exist
}

// Four threads each run 20000 rounds of create, add, read and release on the same global trees.
// Another thread may release or recreate the trees between two calls, so a read may find the tag
// unset (-72) or another thread's value, but never a value outside what any thread wrote. Failures
// go into an atomic counter rather than being asserted inside the threads.
TEST_F(InterfaceTest, TreeCallsOfSeveralThreadsWaitForEachOther)
{
    constexpr int Threads = 4;
    constexpr int Rounds = 20000;
    const char* const cardNumber = "411111******1111";
    std::atomic<int> unexpected{0};
    const auto work = [&](int thread) {
        char buffer[4097];
        const auto expect = [&](bool good) {
            if (!good)
                ++unexpected;
        };
        for (int i = 0; i < Rounds; ++i) {
            expect(api->CreatePrmTree(kind::kPurchase) == 0);
            expect(api->AddIntTag(tree::kInput, tag::kAmount, thread * Rounds + i) == 0);
            const int amount = api->GetIntTag(tree::kInput, tag::kAmount);
            // Thread t writes t*20000+i, so every valid amount lies in 0 to 79999.
            expect(amount == -72 || (amount >= 0 && amount < Threads * Rounds));
            expect(api->AddStringTag(tree::kOutput, tag::kCardNumber, cardNumber) == 0);
            const int read = api->GetStringTag(tree::kOutput, tag::kCardNumber, buffer);
            // The buffer is compared only when the read returned 0, because after a concurrent
            // release it may be left unwritten.
            expect(read == -72 || (read == 0 && std::strcmp(buffer, cardNumber) == 0));
            expect(api->ReleaseTree(0) == 0);
        }
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t)
        threads.emplace_back(work, t);
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(unexpected, 0);
}

// What a dialog callback saw when it called the library from the running
// transaction's thread and from another thread.
struct BusyProbe
{
    // The callback has no user pointer, so the library handle and the results travel through this
    // global.
    const TermlinkApi* api = nullptr;
    int otherGetInt = 0;
    int otherCreate = 0;
    int otherRegister = 0;
    int otherRun = 0;
    int otherClose = 0;
    int ownGetInt = 0;
    int ownRun = 0;
    int ownClose = 0;
};
// Global because probingDialog receives only two integers and cannot reach the test's locals.
BusyProbe probe;

// Records, during the transaction's dialog, what library calls return from a second thread and
// from the transaction's own thread. A nonzero test argument returns 0 at once without probing.
int32_t probingDialog(int32_t, int32_t test)
{
    if (test)
        return 0;
    // The callback waits for another thread that calls the library, as a
    // program's callback waiting for its user-interface thread does.
    std::thread other([] {
        probe.otherGetInt = probe.api->GetIntTag(tree::kInput, tag::kAmount);
        probe.otherCreate = probe.api->CreatePrmTree(kind::kPurchase);
        probe.otherRegister = probe.api->RegisterPrintCB(&acceptingPrint);
        probe.otherRun = probe.api->RunTransaction(kind::kPurchase, 0);
        probe.otherClose = probe.api->CloseLibrary();
    });
    // Joining here makes the other thread's calls happen while this callback, and with it the
    // transaction, is still running.
    other.join();
    probe.ownGetInt = probe.api->GetIntTag(tree::kInput, tag::kAmount);
    probe.ownRun = probe.api->RunTransaction(kind::kPurchase, 0);
    probe.ownClose = probe.api->CloseLibrary();
    return 0;
}

TEST_F(InterfaceTest, OtherThreadsAreBusyWhileATransactionRuns)
{
    testsupport::TermsimLauncher sim;
    ASSERT_TRUE(sim.startTcp({"--scenario", "signature"}));
    ASSERT_EQ(api->OpenLibrary(tcpConfig(sim.port()).c_str()), 0);
    probe = BusyProbe{api};
    ASSERT_EQ(api->RegisterDialogCB(&probingDialog), 0);
    const int in = createTrees(1);
    ASSERT_EQ(api->AddIntTag(in, tag::kAmount, 1234), 0);
    ASSERT_EQ(api->RunTransaction(kind::kPurchase, 0), 0);

    // Every call from the other thread returns -108. On the transaction's own thread a tag read
    // still works (1234), but a nested run or a close returns -108.
    EXPECT_EQ(probe.otherGetInt, -108);
    EXPECT_EQ(probe.otherCreate, -108);
    EXPECT_EQ(probe.otherRegister, -108);
    EXPECT_EQ(probe.otherRun, -108);
    EXPECT_EQ(probe.otherClose, -108);
    EXPECT_EQ(probe.ownGetInt, 1234);
    EXPECT_EQ(probe.ownRun, -108);
    EXPECT_EQ(probe.ownClose, -108);
    // The probing leaves the transaction itself intact: it returned 0 above and set output tag 9
    // to 0.
    EXPECT_EQ(outInt(9), 0);

    // Once the transaction has ended, every thread is served again.
    int afterwards = 0;
    // A new thread is used so the check covers a thread other than the one that ran the
    // transaction.
    std::thread([&] { afterwards = api->GetIntTag(tree::kInput, tag::kAmount); }).join();
    EXPECT_EQ(afterwards, 1234);
    EXPECT_EQ(api->CloseLibrary(), 0);
}

TEST_F(InterfaceTest, OpenAndCloseKeepTheirOrder)
{
    EXPECT_EQ(api->GetVersion(), 0x01000008);
    // Before OpenLibrary a run returns -50. A second open or a second close returns -300, and a
    // close puts the library back to the not-opened state.
    EXPECT_EQ(api->RunTransaction(kind::kPurchase, 0), -50);
    EXPECT_EQ(api->OpenLibrary(nullptr), 0);
    EXPECT_EQ(api->OpenLibrary(nullptr), -300);
    EXPECT_EQ(api->CloseLibrary(), 0);
    EXPECT_EQ(api->CloseLibrary(), -300);
    EXPECT_EQ(api->RunTransaction(kind::kPurchase, 0), -50);
}

TEST_F(InterfaceTest, RefusedRegistrationLeavesTheCallbackUnset)
{
    ASSERT_EQ(api->OpenLibrary(nullptr), 0);
    EXPECT_EQ(api->RegisterPrintCB(&refusingPrint), 7);
    // The refused print callback was not kept, so a purchase fails with -3. After a good
    // registration a kind::kVoid run returns 0.
    EXPECT_EQ(api->RunTransaction(kind::kPurchase, 0), -3);
    EXPECT_EQ(api->RegisterPrintCB(&printCallback), 0);
    EXPECT_EQ(api->RunTransaction(kind::kVoid, 0), 0);

    EXPECT_EQ(api->RegisterDialogCB(&refusingDialog), 7);
    EXPECT_EQ(api->RunTransaction(kind::kPurchase, 0), -3);
    // Null callbacks are refused with -300.
    EXPECT_EQ(api->RegisterDialogCB(nullptr), -300);
    EXPECT_EQ(api->RegisterDisplayCB(nullptr), -300);
}

// Kinds 0, 4, 5, 6, 9 and 200 make RunTransaction return 0, yet the simulator records nothing, the
// output tags stay unset and nothing is printed.
TEST_F(InterfaceTest, KindsWithoutActionNeverReachTheTerminal)
{
    testsupport::TermsimLauncher sim;
    ASSERT_TRUE(sim.startTcp());
    ASSERT_EQ(api->OpenLibrary(tcpConfig(sim.port()).c_str()), 0);
    for (const unsigned kind : {0u, 4u, 5u, 6u, 9u, 200u}) {
        SCOPED_TRACE(kind);
        const int in = createTrees(kind);
        EXPECT_EQ(api->AddIntTag(in, tag::kAmount, 1234), 0);
        EXPECT_EQ(api->RunTransaction(kind, 0), 0);
        EXPECT_EQ(outInt(9), -72);
        EXPECT_EQ(outString(1), "<unset>");
    }
    EXPECT_TRUE(sim.recorded().isEmpty());
    EXPECT_TRUE(calls.prints.empty());
}

} // namespace
