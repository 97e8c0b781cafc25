// The database on a server: two desks at once, a dropped connection, servers that cannot be used, passwords, and
// whole copies between the engines.
#include "DocumentFixture.h"
#include "RunCli.h"
#include "database/TableCursor.h"

#include <QProcess>
#include <QSqlQuery>
#include <QUrl>
#include <cstring>

namespace orvik::test {
namespace {

void fill(Document& document, const char* technician = "J. Smith", float temperature = 22.5f) {
    document.newRecord();
    TestSetup& s = document.record().setup;
    setFixedText(s.technician, QString::fromUtf8(technician));
    setFixedText(s.audModel, QStringLiteral("AC40"));
    setFixedText(s.audSerialNumber, QStringLiteral("0412877"));
    setFixedText(s.testDate, QStringLiteral("2024-03-05"));
    s.channelToTest = 1;
    s.temperature = temperature;
    document.setModified(true);
}

InstrumentEntry instrument(InstrumentKind kind, const char* serial) {
    InstrumentEntry entry = emptyInstrumentEntry(kind);
    setFixedText(entry.identity.serialNumber, QString::fromLatin1(serial));
    return entry;
}

QStringList serials(const InstrumentLists& lists, InstrumentKind kind) {
    QStringList result;
    for (const InstrumentEntry& entry : lists.list(kind))
        result << entry.serialNumber();
    return result;
}

// A second desk on the same server database, with its own document and answers.
class TwoDesks : public DocumentFixture {
protected:
    void SetUp() override {
        createDatabase();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(other.openDatabase(location, false));
        ASSERT_EQ(other.checkDatabaseVersion(), 0);
        ASSERT_TRUE(other.readEquipmentLists());
        ASSERT_TRUE(doc.readEquipmentLists());
    }

    int rows(const QString& table) { return doc.database().rowCount(table); }

    TestServices otherServices;
    Document other{otherServices.services(), dir.path()};
};

TEST_F(TwoDesks, SecondSaveOfOneTestSeesTheFirstAndAsksBeforeOverwriting) {
    fill(doc);
    ASSERT_EQ(doc.saveRecord(), Document::SaveResult::Saved);

    fill(other, "J. Smith", 19.0f);
    otherServices.messages.answer(QStringLiteral("overwrite previous values. Continue?"), MessageAnswer::No, 1);
    EXPECT_EQ(other.saveRecord(), Document::SaveResult::Stopped);
    EXPECT_EQ(rows(Table::AudTestMeasurements), 1);
    ASSERT_TRUE(doc.loadRecord(doc.savedRecordId()));
    EXPECT_EQ(doc.record().setup.temperature, 22.5f) << "the first desk's test was kept";

    fill(other, "J. Smith", 19.0f);
    otherServices.messages.answer(QStringLiteral("overwrite previous values. Continue?"), MessageAnswer::Yes, 1);
    ASSERT_EQ(other.saveRecord(), Document::SaveResult::Saved);
    EXPECT_EQ(other.savedRecordId(), doc.savedRecordId());
    EXPECT_EQ(rows(Table::AudTestMeasurements), 1);
    ASSERT_TRUE(doc.loadRecord(doc.savedRecordId()));
    EXPECT_EQ(std::memcmp(&doc.record(), &other.record(), sizeof(AudiometerRecord)), 0);
}

TEST_F(TwoDesks, BoothNameTakenByTheOtherDeskIsNotReplacedUnlessAgreed) {
    saveBooth("BT-1", "St. Mary's Hospital");
    other.ambientRecord() = clearedAmbientRecord();
    setFixedText(other.ambientRecord().testName, QStringLiteral("BT-1"));
    setFixedText(other.ambientRecord().customerName, QStringLiteral("Lakeside Audiology"));
    EXPECT_EQ(other.saveAmbientRecord(false), BoothStore::StoreResult::NameTaken);
    EXPECT_EQ(rows(Table::AmbientMeasurements), 1);
    EXPECT_EQ(other.saveAmbientRecord(true), BoothStore::StoreResult::Stored);
    EXPECT_EQ(rows(Table::AmbientMeasurements), 1);

    // The engine itself refuses a second row of one name, whoever writes it.
    QSqlQuery insert(doc.database().connection());
    insert.prepare(QStringLiteral("INSERT INTO AmbientMeasurements (TestName) VALUES (?)"));
    insert.addBindValue(QStringLiteral("BT-1"));
    EXPECT_FALSE(insert.exec());
}

TEST_F(TwoDesks, InstrumentListsKeepEachDesksChangedListAndTheLastWriterOfAList) {
    doc.instruments().list(InstrumentKind::Calibrator).push_back(instrument(InstrumentKind::Calibrator, "C-1"));
    other.instruments().list(InstrumentKind::Microphone).push_back(instrument(InstrumentKind::Microphone, "M-1"));
    ASSERT_TRUE(doc.writeEquipmentLists());
    ASSERT_TRUE(other.writeEquipmentLists());
    EXPECT_EQ(serials(other.instruments(), InstrumentKind::Calibrator), QStringList{"C-1"})
        << "the writing desk now holds what the other wrote";

    doc.instruments().list(InstrumentKind::Microphone).push_back(instrument(InstrumentKind::Microphone, "M-2"));
    ASSERT_TRUE(doc.writeEquipmentLists()); // changed against what this desk read: without M-1

    TestServices thirdServices;
    Document third(thirdServices.services(), dir.path());
    ASSERT_TRUE(third.openDatabase(location, false));
    ASSERT_EQ(third.checkDatabaseVersion(), 0);
    ASSERT_TRUE(third.readEquipmentLists());
    EXPECT_EQ(serials(third.instruments(), InstrumentKind::Calibrator), QStringList{"C-1"});
    EXPECT_EQ(serials(third.instruments(), InstrumentKind::Microphone), QStringList{"M-2"})
        << "a list changed at both desks is the last writer's";
}

TEST_F(TwoDesks, DroppedConnectionFailsTheSaveWholeAndTheNextSaveStores) {
    fill(doc);
    ASSERT_EQ(doc.saveRecord(), Document::SaveResult::Saved);
    QSqlQuery drop(other.database().connection());
    ASSERT_TRUE(drop.exec(QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
                                         "WHERE datname = current_database() AND pid <> pg_backend_pid()")));

    doc.record().setup.temperature = 30.0f;
    doc.setModified(true);
    services.messages.answer(QStringLiteral("overwrite previous values"), MessageAnswer::Yes).acknowledgeAll();
    EXPECT_EQ(doc.saveRecord(), Document::SaveResult::Failed);
    EXPECT_EQ(services.messages.count(QStringLiteral("Couldn't open Audiomentric Cal Measurements Recordset")), 1);
    EXPECT_TRUE(doc.isModified()) << "the technician can save again";

    ASSERT_EQ(doc.saveRecord(), Document::SaveResult::Saved);
    ASSERT_TRUE(other.loadRecord(doc.savedRecordId()));
    EXPECT_EQ(other.record().setup.temperature, 30.0f);
    EXPECT_EQ(rows(Table::AudTestMeasurements), 1);
}

struct UnusableServer {
    const char* name;
    QString (*uri)(const QString& good); // from the URI of a good database
    const char* message;
};

QString withPath(const QString& good, const QString& path) {
    QUrl url(good);
    url.setPath(path);
    return url.toString();
}

QString setSchema(const QString& good, int version) {
    const QString uri = PostgresTestServer::instance().createDatabase();
    TestServices services;
    Document document(services.services(), QString());
    services.messages.answer(QStringLiteral("doesn't exist"), MessageAnswer::Yes, 1);
    EXPECT_TRUE(document.openDatabase(uri, true)) << good.toStdString();
    document.database().writeSchemaVersion(version);
    return uri;
}

class ServerThatCannotBeUsed : public DocumentFixture, public ::testing::WithParamInterface<UnusableServer> {};

TEST_P(ServerThatCannotBeUsed, IsToldAndThePreviousDatabaseIsKept) {
    createDatabase();
    if (IsSkipped())
        return;
    const QString bad = GetParam().uri(location);
    services.messages.acknowledgeAll();
    EXPECT_FALSE(doc.connectDatabase(bad));
    EXPECT_EQ(services.messages.count(QString::fromUtf8(GetParam().message)), 1)
        << services.messages.texts().join(u'\n').toStdString();
    EXPECT_EQ(services.messages.count(QStringLiteral("Could not Open New database, keeping old")), 1);
    EXPECT_TRUE(doc.hasDatabase());
    EXPECT_EQ(doc.database().path(), location);
}

INSTANTIATE_TEST_SUITE_P(
    Servers, ServerThatCannotBeUsed,
    ::testing::Values(
        UnusableServer{"Unreachable", [](const QString&) { return QStringLiteral("postgresql://orvik@127.0.0.1:1/lab"); },
                       "Couldn't open database postgresql://orvik@127.0.0.1:1/lab --Exception: "},
        UnusableServer{"NoSuchDatabase",
                       [](const QString& good) { return withPath(good, QStringLiteral("/no_such_lab")); },
                       "does not exist"},
        UnusableServer{"OlderSchema", [](const QString& good) { return setSchema(good, 6); },
                       "has version 6 and must be converted"},
        UnusableServer{"NewerSchema", [](const QString& good) { return setSchema(good, 8); },
                       "Data in database has newer version than software supports."},
        UnusableServer{"NotAnAddress", [](const QString&) { return QStringLiteral("postgresql://orvik@127.0.0.1:5432"); },
                       "names no database"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DocumentFixture, PasswordInTheAddressIsNeitherStoredNorShown) {
    createDatabase();
    if (IsSkipped())
        return;
    QUrl withPassword(location);
    withPassword.setPassword(QStringLiteral("s3cret"));
    ASSERT_TRUE(doc.connectDatabase(withPassword.toString()));
    EXPECT_EQ(doc.preferences().databaseName, location);
    EXPECT_EQ(doc.database().path(), location);

    services.messages.acknowledgeAll();
    EXPECT_FALSE(doc.connectDatabase(QStringLiteral("postgresql://orvik:s3cret@127.0.0.1:1/lab")));
    EXPECT_FALSE(services.messages.texts().join(u'\n').contains(QLatin1String("s3cret")));
}

TEST_F(DocumentFixture, ChangesFromAFileToTheServerAndBackWithTheListsAndThePreference) {
    createDatabase(); // on the server
    if (IsSkipped())
        return;
    const QString file = path(QStringLiteral("Laptop.mdb"));
    services.messages.answer(QStringLiteral("doesn't exist"), MessageAnswer::Yes, 1);
    services.messages.answer(QStringLiteral("Save previous Database Equipment lists"), MessageAnswer::No);
    ASSERT_TRUE(doc.connectDatabase(file));
    doc.instruments().list(InstrumentKind::Calibrator).push_back(instrument(InstrumentKind::Calibrator, "C-7"));
    ASSERT_TRUE(doc.writeEquipmentLists());
    EXPECT_EQ(doc.databasePath(), file);

    ASSERT_TRUE(doc.connectDatabase(location));
    EXPECT_EQ(doc.databasePath(), location);
    EXPECT_TRUE(doc.instruments().isEmpty()) << "the server's own lists";
    fill(doc);
    ASSERT_EQ(doc.saveRecord(), Document::SaveResult::Saved);

    ASSERT_TRUE(doc.connectDatabase(file));
    EXPECT_EQ(doc.databasePath(), file);
    EXPECT_EQ(serials(doc.instruments(), InstrumentKind::Calibrator), QStringList{"C-7"});
    EXPECT_EQ(doc.database().rowCount(Table::AudTestMeasurements), 0);
}

// A lab moving its file to the server, and an auditor taking it back as a file: every row arrives and the
// copy of the copy lists and loads as the original.
TEST(DatabaseCopyBetweenEngines, FileToServerToFileKeepsEveryRow) {
    ORVIK_REQUIRE_POSTGRES();
    QTemporaryDir dir;
    const QString original = dir.filePath(QStringLiteral("lab.mdb"));
    ASSERT_EQ(runCli({"calibrate", "--db", original, "--tests", "hl", "--transducers", "supra"}).exitCode, 0);
    ASSERT_EQ(runCli({"booth", "measure", "--db", original, "--name", "BT-1", "--simulate"}).exitCode, 0);
    const QString server = PostgresTestServer::instance().createDatabase();
    const QString back = dir.filePath(QStringLiteral("archive.mdb"));

    const CliRun up = runCli({"db", "copy", original, server});
    ASSERT_EQ(up.exitCode, 0) << up.err.toStdString();
    EXPECT_EQ(up.lines().mid(0, 3), (QStringList{"EquipmentList\t1", "AmbientMeasurements\t1", "AudTestMeasurements\t1"}));
    EXPECT_EQ(up.lines().value(3), QStringLiteral("verified\t") + server);
    const CliRun down = runCli({"db", "copy", server, back});
    ASSERT_EQ(down.exitCode, 0) << down.err.toStdString();

    for (const char* listing : {"tests", "booths", "instruments"}) {
        const CliRun a = runCli({"db", listing, original});
        EXPECT_EQ(a.out, runCli({"db", listing, server}).out) << listing;
        EXPECT_EQ(a.out, runCli({"db", listing, back}).out) << listing;
        EXPECT_FALSE(a.out.isEmpty()) << listing;
    }
    const CliRun again = runCli({"db", "copy", original, server});
    EXPECT_EQ(again.exitCode, 1) << "a copy never writes into a database that holds one";
    EXPECT_TRUE(again.err.contains(QLatin1String("Database already exists."))) << again.err.toStdString();
}

// Two desks saving the same tests at the same moments while a third browses: each test one row, and every
// listing whole. On the server, and on a file that two programs share.
class Concurrency : public ::testing::TestWithParam<bool> {};

TEST_P(Concurrency, TwoProcessesSavingTheSameTestsWhileAThirdBrowses) {
    const bool onServer = GetParam();
    if (onServer)
        ORVIK_REQUIRE_POSTGRES();
    QTemporaryDir dir;
    const QString database = onServer ? PostgresTestServer::instance().createDatabase() : dir.filePath("shared.mdb");
    ASSERT_EQ(runCli({"db", "create", database}).exitCode, 0);
    constexpr int Tests = 150;
    QProcess desks[2];
    for (QProcess& desk : desks) {
        desk.setStandardInputFile(QProcess::nullDevice());
        desk.start(QStringLiteral(ORVIK_BINARY_DIR "/tests/database/database_save_loop"),
                   {database, "--same-tests", QString::number(Tests)});
    }
    const auto running = [&desks] {
        // A process's state moves on only when it is waited for.
        for (QProcess& desk : desks)
            desk.waitForFinished(20);
        return desks[0].state() != QProcess::NotRunning || desks[1].state() != QProcess::NotRunning;
    };
    int listings = 0;
    while (running()) {
        const CliRun listing = runCli({"db", "tests", database});
        EXPECT_EQ(listing.exitCode, 0) << listing.err.toStdString();
        ++listings;
    }
    for (QProcess& desk : desks)
        EXPECT_EQ(desk.exitCode(), 0) << desk.readAllStandardError().toStdString();
    QStringList serials;
    for (const QString& line : runCli({"db", "tests", database}).lines())
        serials << line.section(u'\t', 3, 3);
    EXPECT_EQ(serials.size(), Tests);
    serials.removeDuplicates();
    EXPECT_EQ(serials.size(), Tests) << "a test saved at the same moment by both desks is one row";
    EXPECT_GT(listings, 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, Concurrency, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "Server" : "File"); });

} // namespace
} // namespace orvik::test
