/*
 * Checks that the settings module refuses configuration files it cannot take and names the fault.
 * These are files that are too deep, too large, malformed, truncated, rootless, badly encoded, not
 * regular files, looping links or unreadable ones. The module must log the error, refuse both
 * saves and leave the file exactly as it was. Further tests cover reading a declared encoding and
 * rewriting it as UTF-8, saving through a symbolic link into its target, and keeping the file's
 * owner or refusing to save when it cannot. snapshot records a file's state before and after,
 * EffectiveUser switches the process to another uid, and PipeUnblocker keeps a blocked pipe read
 * from hanging the run.
 */
#include "SettingsFixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kConfig = QStringLiteral("Orvix-Vaduvod Setup.xml");
// This XML declaration ends in CRLF and is put before the bodies of the refusal cases. Its 40
// bytes count toward the size reported in the large case.
const QByteArray kDeclaration = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n";
// This is an unprivileged uid. kOtherUser + 1 serves as a second user or group.
constexpr uid_t kOtherUser = 12345;

struct stat statOf(const QString& path)
{
    // lstat describes a link itself, not its target. If the call fails, the zero-initialized
    // record is returned.
    struct stat st {};
    ::lstat(QFile::encodeName(path).constData(), &st);
    return st;
}

// What a file is, as far as a rewrite could change it: kind, link target, bytes.
QByteArray snapshot(const QString& path)
{
    const struct stat st = statOf(path);
    // For a FIFO, folder or device only the mode and owner are recorded, so snapshot never opens a
    // pipe and never reads an endless device.
    QByteArray state = QByteArray::number(st.st_mode) + ' ' + QByteArray::number(st.st_uid);
    const QFileInfo info(path);
    if (info.isSymLink())
        state += " -> " + info.symLinkTarget().toUtf8();
    else if (S_ISREG(st.st_mode)) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            state += ' ' + file.readAll();
    }
    return state;
}

QByteArray nested(int depth)
{
    // The root plus depth − 1 nested <a> elements gives depth levels in all: nested(3) is
    // <konfigurace><a><a></a></a></konfigurace>.
    return "<konfigurace>" + QByteArray("<a>").repeated(depth - 1) + QByteArray("</a>").repeated(depth - 1)
           + "</konfigurace>";
}

// Runs as another user while it lives (only possible as root).
class EffectiveUser
{
public:
    // m_changed is true only when the process runs as root and seteuid succeeds. Otherwise the
    // object does nothing and the test goes on as the current user.
    explicit EffectiveUser(uid_t uid)
        : m_changed(::geteuid() == 0 && ::seteuid(uid) == 0)
    {
    }
    ~EffectiveUser()
    {
        // If root cannot be regained, the process aborts rather than let the rest of the run act
        // as the other user.
        if (m_changed && ::seteuid(0) != 0)
            std::abort();
    }
    EffectiveUser(const EffectiveUser&) = delete;
    EffectiveUser& operator=(const EffectiveUser&) = delete;

private:
    bool m_changed;
};

// Should a read block on a named pipe, a writer that comes and goes after a
// few seconds ends it, so the test fails instead of hanging.
class PipeUnblocker
{
public:
    explicit PipeUnblocker(const QString& path)
        : m_thread([this, name = QFile::encodeName(path)] {
            for (int i = 0; i < 50 && !m_done; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            if (m_done)
                return;
            // A nonblocking write-only open of a FIFO succeeds only while a reader waits, and the
            // close then gives that reader end of file. For any other path the open either fails
            // or is closed again without a write.
            const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0)
                ::close(fd);
        })
    {
    }
    ~PipeUnblocker()
    {
        m_done = true;
        m_thread.join();
    }

private:
    // m_done is declared before m_thread so that it is initialized before the thread that reads it
    // starts.
    std::atomic<bool> m_done{false};
    std::thread m_thread;
};

} // namespace

class HostileFileTest : public SettingsFixture
{
protected:
    QString configPath() const { return m_modul.cestaKonfigurace(); }

    // The load fails naming fault, both saves refuse, and the file stays what it was.
    void expectRefused(const QString& fault)
    {
        // The snapshot is taken before the load, so a change made by the load or by either save
        // shows in the final comparison.
        const QByteArray before = snapshot(configPath());
        QElapsedTimer clock;
        clock.start();
        {
            // The unblocker is scoped to the load alone: its destructor stops and joins the thread
            // before the saves run.
            PipeUnblocker unblocker(configPath());
            EXPECT_FALSE(m_modul.nacist());
        }
        const QString error = m_modul.chybaNacteni();
        EXPECT_TRUE(error.startsWith(QString::fromUtf8("Konfigurační soubor nelze načíst: "))) << error.toStdString();
        EXPECT_TRUE(error.contains(fault)) << error.toStdString();
        // The load error must also reach the application log.
        EXPECT_TRUE(appLogTexts().contains(error));

        m_modul.nastaveni().Dodavatel = 7;
        EXPECT_FALSE(m_modul.ulozitUzel(QStringLiteral("dodavatel")));
        // A save after a refused load reports the load's own error, not a new one.
        EXPECT_EQ(m_modul.posledniChyba(), error);
        EXPECT_FALSE(m_modul.ulozitOknoNastaveni(true, true));
        EXPECT_EQ(m_modul.posledniChyba(), error);
        // The load and both saves must finish in under 3 s, so a run that needed the unblocker's 5
        // s wake-up fails here.
        EXPECT_LT(clock.elapsed(), 3000);
        EXPECT_EQ(snapshot(configPath()), before);
        // No file whose name contains the filtered prefix may be left in the folder after the
        // refusals.
        EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).filter(".Orvix"),
                  QStringList());
    }
};

TEST_F(HostileFileTest, FilesThatCannotBeTakenAreRefusedWithTheirFaultAndKept)
{
    struct Case
    {
        const char* name;
        std::function<void(const QString& path)> make;
        const char* fault;
    };
    const auto file = [](QByteArray bytes) {
        return [bytes](const QString& path) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        };
    };
    // Each case builds the configuration path with make and gives a fragment of the expected fault
    // text. For the large case, 40 declaration bytes + 17 opening bytes + 5 242 880 filler bytes +
    // 17 closing bytes give the 5 242 954 reported against the 4 194 304 limit.
    const Case cases[] = {
        // 200 000 levels, 1.4 MB: every level of a write is indented, so a save
        // of it would write some 80 GB.
        {"deep", file(kDeclaration + nested(200000)), "vnořen příliš hluboko (více než 32 úrovní) na řádku 2"},
        {"large", file(kDeclaration + "<konfigurace><!--" + QByteArray(5 * 1024 * 1024, 'x') + "--></konfigurace>"),
         "soubor je příliš velký (5242954 bajtů, nejvýše 4194304 bajtů)"},
        {"malformed", file(kDeclaration + "<konfigurace>\r\n  <databaze>\r\n    <host>db1</databaze>\r\n</konfigurace>"),
         "poškozený na řádku 4, sloupci 16 (koncová značka"},
        {"truncated", file(kDeclaration + "<konfigurace>\r\n  <databaze>\r\n"), "poškozený na řádku 3, sloupci 13"},
        {"no root", file(kDeclaration + "<!-- nic -->\r\n"), "neobsahuje kořenový prvek"},
        {"not UTF-8", file(kDeclaration + "<konfigurace>\r\n<posledniUzivatel>\x8A\xE1rka</posledniUzivatel>\r\n</konfigurace>"),
         "na řádku 3 bajty, které nejsou platné v kódování UTF-8"},
        {"unknown encoding", file("<?xml version=\"1.0\" encoding=\"x-nezname\"?><konfigurace/>"),
         "v kódování x-nezname, které program nezná"},
        {"fifo", [](const QString& path) { ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0); },
         "nejde o obyčejný soubor (je to pojmenovaná roura)"},
        {"folder", [](const QString& path) { ASSERT_TRUE(QDir().mkdir(path)); },
         "nejde o obyčejný soubor (je to složka)"},
        // An endless source: a read without a bound would never end.
        {"link to a device", [](const QString& path) { ASSERT_TRUE(QFile::link("/dev/zero", path)); },
         "nejde o obyčejný soubor (je to zařízení)"},
        {"link loop", [](const QString& path) { ASSERT_TRUE(QFile::link(path, path)); },
         "symbolické odkazy tvoří smyčku"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.make(configPath());
        expectRefused(QString::fromUtf8(c.fault));
        // A link is removed as itself, even one that leads to a folder. Only a real folder needs
        // recursive removal.
        if (QFileInfo(configPath()).isSymLink() || !QFileInfo(configPath()).isDir())
            ASSERT_TRUE(QFile::remove(configPath()));
        else
            ASSERT_TRUE(QDir(configPath()).removeRecursively());
    }
}

TEST_F(HostileFileTest, NestingUpToTheLimitIsRead)
{
    // 32 levels is the most that is accepted, which matches the limit in the deep case's message,
    // and one level more fails.
    writeConfig(nested(32));
    EXPECT_TRUE(m_modul.nacist()) << m_modul.chybaNacteni().toStdString();
    writeConfig(nested(33));
    EXPECT_FALSE(m_modul.nacist());
}

TEST_F(HostileFileTest, FileThatCannotBeOpenedSaysAccessDenied)
{
    writeConfig("<konfigurace><Vaduvod/></konfigurace>");
    // With no permission bits the file is unreadable to a non-root owner as well. Without root,
    // EffectiveUser changes nothing and the refusal still holds.
    ASSERT_TRUE(QFile::setPermissions(configPath(), {}));
    // Root reads anything: the folder and the log let another user in, the file does not.
    const QFileDevice::Permissions all = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                         | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
    // The log is created and opened to everyone so that expectRefused finds the error that was
    // logged under the other uid.
    m_dir.write(QStringLiteral("Orvix-Vaduvod.log"), {});
    ASSERT_TRUE(QFile::setPermissions(m_modul.cestaLogu(), all));
    // Group and others get only search permission on the folder. They reach the file and the log
    // by name but cannot list or create entries.
    ASSERT_TRUE(QFile::setPermissions(m_dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                        | QFileDevice::ExeOwner | QFileDevice::ExeGroup
                                                        | QFileDevice::ExeOther));
    const EffectiveUser other(kOtherUser);
    expectRefused(QString::fromUtf8("přístup odepřen"));
}

TEST_F(HostileFileTest, DeclaredEncodingIsReadAndTheRewriteIsUtf8)
{
    const QString body = QString::fromUtf8(
        "<konfigurace>\r\n  <Vaduvod>\r\n    <posledniUzivatel>Šárka Žluťoučká</posledniUzivatel>\r\n"
        "    <tiskarny>\r\n      <faktury vyberPredTiskem=\"0\" tiskarna=\"Kancelář\" />\r\n    </tiskarny>\r\n"
        "  </Vaduvod>\r\n</konfigurace>\r\n");
    struct Case
    {
        const char* declaration;
        QStringConverter::Encoding bom;   // System: no byte-order mark
        const char* codec;
    };
    const Case cases[] = {
        {R"(<?xml version="1.0" encoding="windows-1250"?>)", QStringConverter::System, "windows-1250"},
        {R"(<?xml version='1.0' encoding='ISO-8859-2' standalone='yes'?>)", QStringConverter::System, "ISO-8859-2"},
        {R"(<?xml version="1.0" encoding="utf-16"?>)", QStringConverter::Utf16LE, "UTF-16LE"},
        {"", QStringConverter::System, "UTF-8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.declaration);
        QStringEncoder encoder(c.codec);
        ASSERT_TRUE(encoder.isValid());
        // The declaration and the body are encoded together, so the declared encoding matches the
        // bytes. The case with no declaration is plain UTF-8.
        QByteArray bytes = encoder.encode(QString::fromLatin1(c.declaration) + QStringLiteral("\r\n") + body);
        if (c.bom == QStringConverter::Utf16LE)
            bytes.prepend("\xFF\xFE");
        m_dir.write(kConfig, bytes);

        ASSERT_TRUE(m_modul.nacist()) << m_modul.chybaNacteni().toStdString();
        EXPECT_EQ(m_modul.nastaveni().PosledniUzivatel, QString::fromUtf8("Šárka Žluťoučká"));
        EXPECT_EQ(m_modul.nastaveni().TiskFaktury.Tiskarna, QString::fromUtf8("Kancelář"));

        m_modul.nastaveni().PosledniUzivatel = QString::fromUtf8("Jiří");
        // Saving a single node must leave the whole file in UTF-8, with a byte-order mark, a utf-8
        // declaration and exactly one declaration. The untouched printer attribute must survive.
        ASSERT_TRUE(m_modul.ulozitUzel(QStringLiteral("posledniPrihlaseni"))) << m_modul.posledniChyba().toStdString();
        const QByteArray written = configBytes();
        EXPECT_TRUE(written.startsWith("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\""))
            << written.left(80).toStdString();
        EXPECT_TRUE(QByteArrayView(written).isValidUtf8());
        EXPECT_TRUE(written.contains(QString::fromUtf8("<posledniUzivatel>Jiří</posledniUzivatel>").toUtf8()));
        EXPECT_TRUE(written.contains(QString::fromUtf8("tiskarna=\"Kancelář\"").toUtf8()));
        EXPECT_EQ(written.count("<?xml"), 1);
        // Reading the file back shows that the rewrite loads and still holds the attribute.
        ASSERT_TRUE(m_modul.nacist());
        EXPECT_EQ(m_modul.nastaveni().TiskFaktury.Tiskarna, QString::fromUtf8("Kancelář"));
    }
}

TEST_F(HostileFileTest, WriteGoesThroughALinkToItsTarget)
{
    const QString target = m_dir.write(QStringLiteral("sdilene/setup.xml"),
                                       "\xEF\xBB\xBF" + kDeclaration + "<konfigurace><Vaduvod/></konfigurace>");
    // A relative link target resolves against the link's own folder, so it reaches the file in
    // sdilene.
    ASSERT_TRUE(QFile::link(QStringLiteral("sdilene/setup.xml"), configPath()));
    ASSERT_TRUE(m_modul.nacist());
    m_modul.nastaveni().Dodavatel = 4;
    ASSERT_TRUE(m_modul.ulozitUzel(QStringLiteral("dodavatel"))) << m_modul.posledniChyba().toStdString();
    ASSERT_TRUE(m_modul.ulozitOknoNastaveni(true, true)) << m_modul.posledniChyba().toStdString();

    // The saves must write into the target and keep the link, not replace the link with a regular
    // file.
    EXPECT_EQ(QFile::symLinkTarget(configPath()), target);
    EXPECT_TRUE(m_dir.read(QStringLiteral("sdilene/setup.xml")).contains("<dodavatel id=\"4\" />"));
    // The original target had no <heslo>, so one of the saves added the database section.
    EXPECT_TRUE(m_dir.read(QStringLiteral("sdilene/setup.xml")).contains("<heslo>"));
    // The rewritten target may be read and written only by its owner.
    EXPECT_EQ(statOf(target).st_mode & 07777, 0600u);
    // The temporary file lived beside the target and is gone.
    EXPECT_EQ(QDir(m_dir.file("sdilene")).entryList(QDir::Files | QDir::Hidden), QStringList({"setup.xml"}));

    // A link that leads nowhere counts as a missing file; the settings window creates its target.
    QFile::remove(target);
    // A dangling link fails the load with no error text, just like an absent file.
    EXPECT_FALSE(m_modul.nacist());
    EXPECT_EQ(m_modul.chybaNacteni(), QString());
    ASSERT_TRUE(m_modul.ulozitOknoNastaveni(true, true)) << m_modul.posledniChyba().toStdString();
    EXPECT_TRUE(QFileInfo(configPath()).isSymLink());
    EXPECT_TRUE(m_modul.nacist());
}

TEST_F(HostileFileTest, RewriteKeepsTheOwnerOfTheFile)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a file to another user needs root";
    writeConfig("<konfigurace><Vaduvod/></konfigurace>");
    // The owner and the group differ (12345 and 12346), so each one is checked on its own.
    ASSERT_EQ(::chown(QFile::encodeName(configPath()).constData(), kOtherUser, kOtherUser + 1), 0);
    ASSERT_TRUE(m_modul.ulozitUzel(QStringLiteral("dodavatel"))) << m_modul.posledniChyba().toStdString();
    ASSERT_TRUE(m_modul.ulozitOknoNastaveni(true, true)) << m_modul.posledniChyba().toStdString();
    const struct stat st = statOf(configPath());
    EXPECT_EQ(st.st_uid, kOtherUser);
    EXPECT_EQ(st.st_gid, kOtherUser + 1);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
}

TEST_F(HostileFileTest, FileThatWouldChangeItsOwnerIsNotWritten)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "acting as two users needs root";
    writeConfig("<konfigurace><Vaduvod/></konfigurace>");
    ASSERT_EQ(::chown(QFile::encodeName(configPath()).constData(), kOtherUser, kOtherUser), 0);
    // The owner may read and write, others may only read. The second user can load the file but
    // cannot write it in place.
    ASSERT_TRUE(QFile::setPermissions(configPath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                        | QFileDevice::ReadOther));
    // The open folder lets the second user create files there, so the only bar to saving is
    // keeping the owner.
    ASSERT_EQ(::chmod(QFile::encodeName(m_dir.path()).constData(), 0777), 0);
    const QByteArray before = snapshot(configPath());
    {
        // The scope ends before the checks, so the snapshot and the folder listing run as root
        // again.
        const EffectiveUser other(kOtherUser + 1);
        ASSERT_TRUE(m_modul.nacist());
        m_modul.nastaveni().Dodavatel = 3;
        EXPECT_FALSE(m_modul.ulozitUzel(QStringLiteral("dodavatel")));
    }
    EXPECT_TRUE(m_modul.posledniChyba().contains(QString::fromUtf8("vlastníka souboru (uid 12345) nelze zachovat")))
        << m_modul.posledniChyba().toStdString();
    EXPECT_EQ(snapshot(configPath()), before);
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden).filter(".Orvix"), QStringList());
}
