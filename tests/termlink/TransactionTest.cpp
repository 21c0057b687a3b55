/*
 * Runs the library's transactions against a terminal simulator started over TCP or a
 * pseudo-terminal. Every message the library sends reaches the simulator's record. Each test opens
 * the library on a generated EcrCfg.ini, fills an input tree, runs a transaction, then checks the
 * return code, output tags, recorded callbacks and the data part of the recorded messages. In the
 * plain case a transaction leaves two recorded messages, its request and a following confirmation,
 * so request data sits at indices 0, 2, 4.
 */
#include "TermlinkFixture.h"

#include "support/TermsimLauncher.h"

#include <string>

namespace {

using testsupport::TermsimLauncher;

class TransactionTest : public TermlinkFixture
{
protected:
    // Starts the simulator over TCP with the scenario arguments and opens the library on it.
    void startTcp(const QStringList& arguments = {}, const std::string& extraConfig = "")
    {
        // An assertion here returns only from startTcp, not from the calling test.
        ASSERT_TRUE(m_sim.startTcp(arguments));
        ASSERT_EQ(api->OpenLibrary(tcpConfig(m_sim.port(), extraConfig).c_str()), 0);
    }

    // Creates the trees for kind 1 with only the amount set, and returns RunTransaction's result
    // so each caller decides what to expect.
    int purchase(int amount)
    {
        const int in = createTrees(1);
        EXPECT_EQ(api->AddIntTag(in, tag::kAmount, amount), 0);
        return api->RunTransaction(kind::kPurchase, 0);
    }

    std::vector<std::string> data() const { return recordedData(m_sim.recorded()); }

    TermsimLauncher m_sim;
};

TEST_F(TransactionTest, ApprovedPurchaseFillsTheOutputTreeAndPrintsTwice)
{
    startTcp();
    ASSERT_EQ(purchase(1234), 0);

    // The amount travels as plain digits: 1234 becomes "B1234".
    EXPECT_EQ(data().at(0), "|T00|B1234");
    EXPECT_EQ(outInt(9), 0);
    EXPECT_EQ(outString(6), "AUTH009");
    EXPECT_EQ(outString(8), "4111111111111111");
    EXPECT_EQ(outString(7), "VISA");
    EXPECT_EQ(outString(15), "000000123456");
    EXPECT_EQ(outString(11), "0001");
    EXPECT_EQ(outString(13), "A0000000031010");
    EXPECT_EQ(outString(1), "12345678");
    EXPECT_EQ(outString(2).size(), 12u);

    // The first print comes with immediate 1 and the second with 0. An approved purchase asks for
    // no dialog.
    ASSERT_EQ(calls.prints.size(), 2u);
    EXPECT_EQ(calls.prints[0].ticket, "STK TERMINAL TICKET 00 CARD 4111111111111111");
    EXPECT_EQ(calls.prints[0].kind, 2);
    EXPECT_EQ(calls.prints[0].immediate, 1);
    EXPECT_EQ(calls.prints[1].immediate, 0);
    EXPECT_EQ(calls.dialogCalls, 0);

    // The final confirmation: 38 bytes with the library's version and no flags.
    ASSERT_TRUE(m_sim.waitForRecorded(2));
    // Only header fields and no data: the message is "B001", a flag field of 0000 and "ok".
    EXPECT_EQ(m_sim.recorded().at(1), "B001 0000 ok ");
}

TEST_F(TransactionTest, PurchaseSendsOnlyTheOptionalFieldsThatFit)
{
    startTcp();
    struct Case
    {
        int cashBack;
        int currency;
        const char* document;
        int documentAdded;
        std::string expected;
    };
    // The first row adds an 11-character document, which AddStringTag refuses with -71; with
    // currency 36 it leaves only the amount. The second sends cash-back, currency and document.
    // The third shows that a cash-back of 0 is left out and that a 10-character document is
    // accepted.
    const Case cases[] = {
        {0, 36, "12345678901", -71, "|T00|B500"},
        {100, 203, "42", 0, "|T00|B500|b100|I203|S42"},
        {0, 978, "1234567890", 0, "|T00|B500|I978|S1234567890"},
    };
    // Index of the current case's request in the record; each case adds a request and its
    // confirmation, so it steps 0, 2, 4.
    std::size_t seen = 0;
    for (const Case& c : cases) {
        const int in = createTrees(2);
        api->AddIntTag(in, tag::kAmount, 500);
        api->AddIntTag(in, tag::kCashBack, c.cashBack);
        api->AddIntTag(in, tag::kCurrency, c.currency);
        EXPECT_EQ(api->AddStringTag(in, tag::kDocument, c.document), c.documentAdded);
        ASSERT_EQ(api->RunTransaction(kind::kPurchaseCashBack, 0), 0);
        // Waits for both messages of this case before its request is read.
        ASSERT_TRUE(m_sim.waitForRecorded(static_cast<int>(seen) + 2));
        EXPECT_EQ(data().at(seen), c.expected);
        seen += 2;
    }
}

TEST_F(TransactionTest, PurchaseWithoutAmountFailsBeforeTheTerminal)
{
    startTcp();
    createTrees(1);
    // With no amount tag, a purchase gives -300.
    EXPECT_EQ(api->RunTransaction(kind::kPurchase, 0), -300);
    const int in = createTrees(3);
    api->AddIntTag(in, tag::kAmount, 0);
    // A refund with an amount of 0 also gives -300. The empty record shows that neither request
    // reached the terminal.
    EXPECT_EQ(api->RunTransaction(kind::kRefund, 0), -300);
    EXPECT_TRUE(m_sim.recorded().isEmpty());
}

TEST_F(TransactionTest, RefundIgnoresCashBackAndDocument)
{
    startTcp();
    const int in = createTrees(3);
    api->AddIntTag(in, tag::kAmount, 700);
    api->AddIntTag(in, tag::kCashBack, 100);
    api->AddIntTag(in, tag::kCurrency, 203);
    api->AddStringTag(in, tag::kDocument, "42");
    ASSERT_EQ(api->RunTransaction(kind::kRefund, 0), 0);
    // Cash-back and document are in the tree but left out of the refund. Only the T04 kind, the
    // amount and the currency go out.
    EXPECT_EQ(data().at(0), "|T04|B700|I203");
    EXPECT_EQ(outInt(9), 0);
    EXPECT_EQ(calls.prints.size(), 2u);
}

TEST_F(TransactionTest, CloseTotalsSendsTheTotalsText)
{
    startTcp();
    const int in = createTrees(7);
    // The test expects the new sub-tree's id, 3; the totals are then written through
    // tree::kInputSub.
    ASSERT_EQ(api->AddSubTree(in, tag::kSubTree), 3);
    api->AddIntTag(tree::kInputSub, tag::kDebitCount, 12);
    api->AddStringTag(tree::kInputSub, tag::kDebitSum, "+000000000000012345");
    api->AddIntTag(tree::kInputSub, tag::kCreditCount, 0);
    api->AddStringTag(tree::kInputSub, tag::kCreditSum, "+000000000000000000");
    api->AddIntTag(tree::kInputSub, tag::kCashBackCount, 9999);
    api->AddStringTag(tree::kInputSub, tag::kCashBackSum, "-000000000000000100");
    ASSERT_EQ(api->RunTransaction(kind::kCloseTotals, 0), 0);

    // Six leading characters, then three groups of a four-digit count and a 19-character signed
    // sum: 12 → "0012", 0 → "0000", 9999 → "9999". 6 + 3 × (4 + 19) = 75.
    const std::string totals = "0010010012+0000000000000123450000+0000000000000000009999-000000000000000100";
    ASSERT_EQ(totals.size(), 75u);
    EXPECT_EQ(data().at(0), "|T60|L" + totals);
    EXPECT_EQ(outInt(9), 0);
    EXPECT_EQ(outString(1), "12345678");
    // Totals give one print, with immediate 1, unlike the two of a purchase.
    ASSERT_EQ(calls.prints.size(), 1u);
    EXPECT_EQ(calls.prints[0].immediate, 1);
}

TEST_F(TransactionTest, CloseTotalsLeavesOutTotalsThatDoNotFit)
{
    startTcp();
    int in = createTrees(7);
    // The three runs all return 0 but send a bare "|T60". This run has no sub-tree at all.
    ASSERT_EQ(api->RunTransaction(kind::kCloseTotals, 0), 0); // no sub-tree

    in = createTrees(7);
    api->AddSubTree(in, tag::kSubTree);
    // 10000 needs five digits, one more than the four-digit count field, and the credit and
    // cash-back counts are missing.
    api->AddIntTag(tree::kInputSub, tag::kDebitCount, 10000);
    api->AddStringTag(tree::kInputSub, tag::kDebitSum, "+000000000000012345");
    api->AddStringTag(tree::kInputSub, tag::kCreditSum, "+000000000000000000");
    api->AddStringTag(tree::kInputSub, tag::kCashBackSum, "+000000000000000000");
    ASSERT_EQ(api->RunTransaction(kind::kCloseTotals, 0), 0);

    in = createTrees(7);
    api->AddSubTree(in, tag::kSubTree);
    api->AddStringTag(tree::kInputSub, tag::kDebitSum, "+000000000000012345"); // one sum missing
    api->AddStringTag(tree::kInputSub, tag::kCreditSum, "+000000000000000000");
    ASSERT_EQ(api->RunTransaction(kind::kCloseTotals, 0), 0);

    // Three requests, each followed by its confirmation.
    ASSERT_TRUE(m_sim.waitForRecorded(6));
    const auto sent = data();
    EXPECT_EQ(sent.at(0), "|T60");
    EXPECT_EQ(sent.at(2), "|T60");
    EXPECT_EQ(sent.at(4), "|T60");
}

TEST_F(TransactionTest, SubTotalsFillCodeAndTerminal)
{
    startTcp();
    createTrees(8);
    ASSERT_EQ(api->RunTransaction(kind::kSubTotals, 0), 0);
    EXPECT_EQ(data().at(0), "|T65");
    EXPECT_EQ(outInt(9), 0);
    EXPECT_EQ(outString(1), "12345678");
    // Tag 6, set by an approved purchase, stays unset after subtotals.
    EXPECT_EQ(outString(6), "<unset>");
}

TEST_F(TransactionTest, RejectedSignatureReversesThePurchase)
{
    startTcp({"--scenario", "signature"});
    // Answering -1 makes the dialog callback refuse the signature.
    calls.dialogAnswer = -1;
    const int in = createTrees(1);
    api->AddIntTag(in, tag::kAmount, 1234);
    api->AddIntTag(in, tag::kCurrency, 203);
    ASSERT_EQ(api->RunTransaction(kind::kPurchase, 0), 0);

    // The simulator's signature scenario leads to exactly one dialog call.
    EXPECT_EQ(calls.dialogCalls, 1);
    ASSERT_TRUE(m_sim.waitForRecorded(4));
    const auto sent = data();
    EXPECT_EQ(sent.at(0), "|T00|B1234|I203");
    // The reversal is kind T10, with the purchase's amount and currency, plus an F field of
    // "AUTH009", the value tag 6 holds after an approved purchase.
    EXPECT_EQ(sent.at(2), "|T10|B1234|I203|FAUTH009");
    // After the reversal, tag 9 reads 50 and tag 6 reads AUTH109. The card number and the
    // 12-character tag 2 remain, and tag 11 is unset.
    EXPECT_EQ(outInt(9), 50);
    EXPECT_EQ(outString(6), "AUTH109");
    EXPECT_EQ(outString(8), "4111111111111111");
    EXPECT_EQ(outString(2).size(), 12u);
    EXPECT_EQ(outString(11), "<unset>");
    EXPECT_EQ(calls.prints.size(), 2u);
}

TEST_F(TransactionTest, AcceptedSignatureKeepsThePurchase)
{
    startTcp({"--scenario", "signature"});
    ASSERT_EQ(purchase(1234), 0);
    // The default answer of 0 keeps the purchase, so tag 9 stays 0.
    EXPECT_EQ(calls.dialogCalls, 1);
    EXPECT_EQ(outInt(9), 0);
    ASSERT_TRUE(m_sim.waitForRecorded(2));
    EXPECT_EQ(m_sim.recorded().size(), 2);  // no reversal
}

TEST_F(TransactionTest, TerminalResultsReachTheOutputTree)
{
    struct Case
    {
        QStringList arguments;
        int code;
    };
    // Each row starts its own simulator, because the scenario is a launch argument. In every row
    // the purchase returns 0. Partial and decline put 10 and 51 into tag 9. Activity 9, a garbled
    // confirmation, one busy refusal and one damaged message with code 106 still end with 0.
    const Case cases[] = {
        {{"--scenario", "partial"}, 10},
        {{"--scenario", "decline", "--code", "51"}, 51},
        {{"--activity", "9"}, 0},
        {{"--scenario", "garbled-confirm"}, 0},
        {{"--scenario", "busy", "--times", "1"}, 0},
        {{"--scenario", "damaged", "--code", "106", "--times", "1"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        TermsimLauncher sim;
        ASSERT_TRUE(sim.startTcp(c.arguments));
        ASSERT_EQ(api->OpenLibrary(tcpConfig(sim.port()).c_str()), 0);
        EXPECT_EQ(purchase(100), 0);
        EXPECT_EQ(outInt(9), c.code);
        // Closed before the next row opens the library on another simulator's port.
        api->CloseLibrary();
    }
}

TEST_F(TransactionTest, FailuresGiveTheirCodes)
{
    struct Case
    {
        QStringList arguments;
        int result;
    };
    // Every row fails the purchase with its own code, sets tag 9 to -72 and prints nothing. The
    // "missing" scenario is the one row expected to return a positive 203.
    const Case cases[] = {
        {{"--scenario", "busy"}, -108},
        {{"--scenario", "damaged", "--code", "103"}, -202},
        {{"--scenario", "damaged", "--code", "999"}, -202},
        {{"--activity", "10"}, -1},
        {{"--scenario", "missing"}, 203},
        {{"--scenario", "silence"}, -203},
        {{"--scenario", "drop"}, -203},
        {{"--scenario", "silence-after-confirm"}, -200},
        {{"--version", "C001"}, -202},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        TermsimLauncher sim;
        ASSERT_TRUE(sim.startTcp(c.arguments));
        ASSERT_EQ(api->OpenLibrary(tcpConfig(sim.port()).c_str()), 0);
        EXPECT_EQ(purchase(100), c.result);
        EXPECT_EQ(outInt(9), -72);
        EXPECT_TRUE(calls.prints.empty());
        api->CloseLibrary();
    }
}

TEST_F(TransactionTest, RefusedRequestIsRepeatedOnce)
{
    startTcp({"--scenario", "busy"});
    EXPECT_EQ(purchase(100), -108);
    ASSERT_TRUE(m_sim.waitForRecorded(2));
    // When the simulator refuses every request, the library sends the same request twice before it
    // returns -108. Compare the single refusal in TerminalResultsReachTheOutputTree, which ends
    // with 0.
    EXPECT_EQ(data(), (std::vector<std::string>{"|T00|B100", "|T00|B100"}));
}

TEST_F(TransactionTest, BadResponsesAreAnsweredWithErrorMessages)
{
    struct Case
    {
        const char* scenario;
        std::string error;
    };
    // Each scenario makes the library answer the terminal's response with an error message,
    // recorded at index 1, and still finish the purchase with 0.
    const Case cases[] = {
        {"wrong-date", "|R050"},     // date and time one second off
        {"wrong-crc", "|R106"},
        {"missing-once", "|R103"},   // mandatory F and P missing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scenario);
        TermsimLauncher sim;
        ASSERT_TRUE(sim.startTcp({"--scenario", c.scenario}));
        ASSERT_EQ(api->OpenLibrary(tcpConfig(sim.port()).c_str()), 0);
        EXPECT_EQ(purchase(100), 0);
        EXPECT_EQ(outInt(9), 0);
        ASSERT_TRUE(sim.waitForRecorded(3));
        const QStringList lines = sim.recorded();
        EXPECT_EQ(recordedData(lines).at(1), c.error);
        // The error message uses the same "B001" header as the library's other messages.
        EXPECT_TRUE(lines.at(1).startsWith("B001 ")) << lines.at(1).toStdString();
        EXPECT_TRUE(lines.at(1).contains(" ok ")) << "the error message carries its own checksum";
        api->CloseLibrary();
    }
}

TEST_F(TransactionTest, ProtocolTakesItsFirstTwoCharactersAndDeviceMsgSetsTheFlag)
{
    startTcp({}, "[PosProtocol]\r\nProtocol=B0X\r\nDeviceMsg=1\r\n");
    ASSERT_EQ(purchase(100), 0);
    // Protocol=B0X still gives the "B001" header, and DeviceMsg=1 turns the flag field into 0001,
    // where the other tests record 0000.
    EXPECT_TRUE(m_sim.recorded().at(0).startsWith("B001 0001 ok ")) << m_sim.recorded().at(0).toStdString();
}

TEST_F(TransactionTest, InvalidTerminalAddressCannotOpenTheChannel)
{
    // 300 is out of range for an IPv4 octet. The open still returns 0, and the failure only shows
    // at the first transaction, as -203.
    ASSERT_EQ(api->OpenLibrary(writeConfig("[General]\r\nDefaultProfile=Profile_Eth\r\n"
                                           "[Profile_Eth]\r\nTerminalIP=192.168.1.300\r\nTerminalPort=1236\r\n")
                                   .c_str()),
              0);
    EXPECT_EQ(purchase(100), -203);
}

TEST_F(TransactionTest, PurchaseOverThePseudoTerminal)
{
    ASSERT_TRUE(m_sim.startPty());
    ASSERT_EQ(api->OpenLibrary(serialConfig(m_sim.ptyPath()).c_str()), 0);
    ASSERT_EQ(purchase(1234), 0);
    EXPECT_EQ(outInt(9), 0);
    EXPECT_EQ(outString(8), "4111111111111111");
    // The port stays open for the next transaction, and is free again for the
    // next open of the library.
    ASSERT_EQ(purchase(99), 0);
    // An open discards what the line still holds; let the simulator take the
    // final confirmation first.
    ASSERT_TRUE(m_sim.waitForRecorded(4));
    // Closing must free the device, so that opening again on the same path succeeds.
    ASSERT_EQ(api->CloseLibrary(), 0);
    ASSERT_EQ(api->OpenLibrary(serialConfig(m_sim.ptyPath()).c_str()), 0);
    ASSERT_EQ(purchase(77), 0);
    // On failure, the recorded lines are printed to show how far the exchange got.
    ASSERT_TRUE(m_sim.waitForRecorded(6)) << m_sim.recorded().join("\n").toStdString();
    EXPECT_EQ(data().at(0), "|T00|B1234");
    EXPECT_EQ(data().at(2), "|T00|B99");
    EXPECT_EQ(data().at(4), "|T00|B77");
}

TEST_F(TransactionTest, ProfileNameInOtherCaseSelectsTheSerialLine)
{
    TermsimLauncher tcpSim;
    ASSERT_TRUE(tcpSim.startTcp());
    // The pty simulator runs wrong-date, so its exchange leaves an "|R050" error message in its
    // record, which shows which line carried the purchase.
    ASSERT_TRUE(m_sim.startPty({"--scenario", "wrong-date"}));
    // Section and key names are written in other cases than usual. The TCP profile is complete and
    // the serial profile sits under a lower-case section.
    ASSERT_EQ(api->OpenLibrary(writeConfig("[general]\r\nDEFAULTPROFILE=profile_eth\r\ntimeConfirm=1000\r\n"
                                           "timeResponse=1500\r\n[Profile_Eth]\r\nTerminalIP=127.0.0.1\r\nTerminalPort="
                                           + std::to_string(tcpSim.port())
                                           + "\r\n[profile_com]\r\nDevice=" + m_sim.ptyPath().toStdString() + "\r\n")
                                   .c_str()),
              0);
    ASSERT_EQ(purchase(100), 0);
    // Although the default profile names the Ethernet profile, the TCP simulator records nothing,
    // and the purchase goes over the serial line.
    EXPECT_TRUE(tcpSim.recorded().isEmpty());
    ASSERT_TRUE(m_sim.waitForRecorded(3));
    EXPECT_EQ(data().at(1), "|R050");
}

} // namespace
