// Kills a process that keeps changing and saving notes, the configuration
// and the default note, 200 times at random moments, and checks after each
// kill that every file holds a whole generation: notes.lst the one before the
// interrupted save or the one after it, notes.lst.bak a notes file, notes.cfg
// and dnote.dat the values before or after their save; and that the next
// start finds no temporary file left.
//
// The writer is this test program run again with the disabled test below.
// It writes what it is about to save into a log outside the data folder
// before each save, and a mark after it, so the parent knows both
// candidates for every file. It saves as the program does: at once, or on
// the store's writer thread from a copy of the list.
//
// A second case kills the real program (offscreen, in folders of its own)
// while scripts add notes to it with `pinvale --new`: every note whose
// script was answered with its number is in notes.lst after the kill.

#include "notes/NoteStore.h"
#include "platform/Screen.h"
#include "rules/FactoryNote.h"
#include "platform/IniFile.h"
#include "platform/Screen.h"
#include "rules/DefaultNoteFile.h"
#include "rules/FactoryNote.h"
#include "settings/Config.h"
#include "settings/Settings.h"
#include "support/Fixtures.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <optional>
#include <random>
#include <thread>
#include <utility>
#include <vector>
#include <unistd.h>

namespace {

constexpr uint32_t Seed = 20240517;
constexpr int Kills = 200;
constexpr int MaxKillDelayMicroseconds = 30000;
constexpr int MaxNotes = 40;
const char *const FolderVariable = "PINVALE_WRITER_FOLDER";
const char *const LogVariable = "PINVALE_WRITER_LOG";
const char *const SeedVariable = "PINVALE_WRITER_SEED";
const char *const ReadyMark = "@writer-ready";

QByteArray hashOf(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The values the writer changes in each configuration save: one in each of
// the two batches of notes.cfg, and the default note's header in dnote.dat.
struct ConfigValues
{
    int remindInterval = 0;
    int editorWidth = 0;
    QString defaultHeader;
    bool operator==(const ConfigValues &) const = default;
};

ConfigValues valuesOnDisk(const QString &folder)
{
    FixedScreen screen;
    Settings vars(folder, folder);
    NoteStore notes(vars.notesPath, startingDefaultNote(vars, Screen::workArea().size()));
    const IniFile ini(vars.configPath);
    ConfigValues values;
    values.remindInterval = ini.readInteger(QStringLiteral("General"), QStringLiteral("Remind Interval"), -1);
    values.editorWidth = ini.readInteger(QStringLiteral("Editor"), QStringLiteral("Width"), -1);
    if (notes.loadDefaultNoteFile(folder + QStringLiteral("dnote.dat")))
        values.defaultHeader = notes.defaultNote().header;
    return values;
}

// --- the writer -----------------------------------------------------------

class WriterLog
{
public:
    explicit WriterLog(const QString &path)
        : fd(::open(QFile::encodeName(path).constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600))
    {
    }
    ~WriterLog() { ::close(fd); }
    // One write per line, so a kill never leaves half of one.
    void line(const QByteArray &text) const
    {
        const QByteArray whole = text + '\n';
        (void)!::write(fd, whole.constData(), size_t(whole.size()));
    }

private:
    int fd;
};

void changeSomeNote(NoteStore &notes, std::mt19937 &random, int &counter)
{
    const int count = notes.count();
    const uint32_t choice = random() % 10;
    if (count >= MaxNotes || (count > 0 && choice < 2)) {
        notes.remove(notes.findNumber(int(random() % uint32_t(count)) + 1)->id());
        return;
    }
    Note note;
    note.assign(notes.defaultNote());
    note.header = QStringLiteral("note %1").arg(++counter);
    note.text = QString(int(random() % 400), QChar(u'a' + int(random() % 26)));
    if (count > 0 && choice < 6)
        notes.replace(notes.findNumber(int(random() % uint32_t(count)) + 1)->id(), note);
    else
        notes.add(note);
}

void saveChangedConfig(Settings &vars, NoteStore &notes, const ConfigTargets &targets, std::mt19937 &random,
                       const WriterLog &log)
{
    vars.remindInterval = 60000 + int(random() % 1000000);
    vars.editorWidth = 200 + int(random() % 1000);
    Note model;
    model.assign(notes.defaultNote());
    model.header = QStringLiteral("template %1").arg(random());
    notes.setDefaultNote(model);
    log.line("K " + QByteArray::number(vars.remindInterval) + ' ' + QByteArray::number(vars.editorWidth) + ' ' +
             model.header.toUtf8());
    const QString failure = saveConfig(vars, vars.configPath, targets);
    log.line(failure.isEmpty() ? "k" : "x");
}

void saveNotes(NoteStore &notes, const WriterLog &log)
{
    log.line("N " + hashOf(notes.notesFileContent()));
    log.line(notes.saveNotes() == 0 ? "n" : "x");
}

// The tick's save: the copy goes to the writer thread while the list
// changes on; the mark comes once the write has ended.
void saveNotesInBackground(NoteStore &notes, std::mt19937 &random, int &counter, const WriterLog &log)
{
    log.line("N " + hashOf(notes.notesFileContent()));
    notes.startBackgroundSave();
    changeSomeNote(notes, random, counter);
    notes.collectBackgroundSave(true);
    log.line(notes.lastSaveResult() == 0 ? "n" : "x");
}

// Starts as the program does, then changes and saves until it is killed.
TEST(NoteWriterChild, DISABLED_KeepsChangingAndSavingNotes)
{
    const QString folder = qEnvironmentVariable(FolderVariable);
    ASSERT_FALSE(folder.isEmpty()) << "run by KillTest only";
    const WriterLog log(qEnvironmentVariable(LogVariable));
    std::mt19937 random(qEnvironmentVariable(SeedVariable).toUInt());

    FixedScreen screen;
    Settings vars(folder, folder);
    NoteStore notes(vars.notesPath, startingDefaultNote(vars, Screen::workArea().size()));
    ConfigTargets targets;
    carryDefaultNote(targets, notes);
    loadConfig(vars, vars.configPath, targets);
    const NoteStore::LoadReport start = notes.loadNotesOrBackup();
    ASSERT_EQ(start.outcome, NoteStore::LoadOutcome::Loaded);
    ASSERT_EQ(start.result, 0);
    std::fputs(ReadyMark, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);

    int counter = int(random() % 100000) * 1000;
    for (;;) {
        changeSomeNote(notes, random, counter);
        if (random() % 8 == 0)
            saveChangedConfig(vars, notes, targets, random, log);
        if (random() % 2 == 0)
            saveNotes(notes, log);
        else
            saveNotesInBackground(notes, random, counter, log);
    }
}

// --- the test -------------------------------------------------------------

// What each file may hold after a kill: the last generation that was
// completely saved, or the one whose save was under way.
struct Candidates
{
    QByteArray notesHash;
    std::optional<QByteArray> pendingNotesHash;
    ConfigValues config;
    std::optional<ConfigValues> pendingConfig;
};

void followLog(const QByteArray &log, Candidates &candidates)
{
    for (const QByteArray &line : log.split('\n')) {
        if (line.startsWith("N ")) {
            candidates.pendingNotesHash = line.mid(2);
        } else if (line == "n") {
            candidates.notesHash = *candidates.pendingNotesHash;
            candidates.pendingNotesHash.reset();
        } else if (line.startsWith("K ")) {
            const QList<QByteArray> parts = line.split(' ');
            ConfigValues values{parts.value(1).toInt(), parts.value(2).toInt(),
                                QString::fromUtf8(line.mid(parts[0].size() + parts[1].size() + parts[2].size() + 3))};
            candidates.pendingConfig = values;
        } else if (line == "k") {
            candidates.config = *candidates.pendingConfig;
            candidates.pendingConfig.reset();
        } else if (line == "x") {
            ADD_FAILURE() << "a save failed in the writer";
        }
    }
}

bool isOneOf(const QByteArray &value, const QByteArray &committed, const std::optional<QByteArray> &pending)
{
    return value == committed || (pending && value == *pending);
}

class KillTest : public ::testing::Test
{
protected:
    QString data() const { return dataFolder.path(); }
    QString logPath() const { return logFolder.file(QStringLiteral("writer.log")); }

    // Starts the writer and kills it a random while after it is ready.
    void runAndKill(uint32_t childSeed, int delayMicroseconds)
    {
        QFile::remove(logPath());
        QProcess writer;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(FolderVariable), data());
        environment.insert(QString::fromLatin1(LogVariable), logPath());
        environment.insert(QString::fromLatin1(SeedVariable), QString::number(childSeed));
        writer.setProcessEnvironment(environment);
        writer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        writer.start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--gtest_filter=NoteWriterChild.*"),
                      QStringLiteral("--gtest_also_run_disabled_tests")});
        ASSERT_TRUE(writer.waitForStarted(10000));
        QByteArray output;
        while (!output.contains(ReadyMark) && writer.waitForReadyRead(20000))
            output += writer.readAllStandardOutput();
        ASSERT_TRUE(output.contains(ReadyMark)) << output.constData();
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds));
        ::kill(pid_t(writer.processId()), SIGKILL);
        ASSERT_TRUE(writer.waitForFinished(10000));
        ASSERT_EQ(writer.exitStatus(), QProcess::CrashExit) << "the writer ended by itself";
    }

    // notes.lst, its backup, notes.cfg and dnote.dat after a kill.
    void checkFiles(const Candidates &candidates, int kill)
    {
        const QString lst = data() + QStringLiteral("notes.lst");
        EXPECT_TRUE(isOneOf(hashOf(readFile(lst)), candidates.notesHash, candidates.pendingNotesHash))
            << "notes.lst after kill " << kill;
        {
            FixedScreen screen;
            Settings vars(data(), data());
            NoteStore backup(vars.notesPath, startingDefaultNote(vars, Screen::workArea().size()));
            QFile file(lst + QStringLiteral(".bak"));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "kill " << kill;
            EXPECT_EQ(backup.readNotes(file), 0) << "notes.lst.bak after kill " << kill;
        }
        const ConfigValues config = valuesOnDisk(data());
        const ConfigValues pending = candidates.pendingConfig.value_or(candidates.config);
        EXPECT_TRUE(config.remindInterval == candidates.config.remindInterval ||
                    config.remindInterval == pending.remindInterval)
            << "notes.cfg, first batch, after kill " << kill;
        EXPECT_TRUE(config.editorWidth == candidates.config.editorWidth || config.editorWidth == pending.editorWidth)
            << "notes.cfg, second batch, after kill " << kill;
        EXPECT_TRUE(config.defaultHeader == candidates.config.defaultHeader ||
                    config.defaultHeader == pending.defaultHeader)
            << "dnote.dat after kill " << kill;
    }

    // What a later start does with the files; afterwards only the data
    // files are left. Returns the candidates for the next writer.
    Candidates startAsTheProgramDoes(int kill)
    {
        const QStringList dataFiles{"dnote.dat", "notes.cfg", "notes.lst", "notes.lst.bak"};
        for (const QString &name : QDir(data()).entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
            EXPECT_TRUE(dataFiles.contains(name) || name.contains(QStringLiteral(".saving.")))
                << name.toStdString() << " after kill " << kill;
        }
        FixedScreen screen;
        Settings vars(data(), data());
        NoteStore notes(vars.notesPath, startingDefaultNote(vars, Screen::workArea().size()));
        ConfigTargets targets;
        carryDefaultNote(targets, notes);
        loadConfig(vars, vars.configPath, targets);
        const NoteStore::LoadReport report = notes.loadNotesOrBackup();
        EXPECT_EQ(report.outcome, NoteStore::LoadOutcome::Loaded) << "kill " << kill;
        EXPECT_EQ(report.result, 0) << "kill " << kill;
        if (kill == 0) {
            notes.saveNotes();
            notes.saveNotes(); // so there is a backup
            saveConfig(vars, vars.configPath, targets);
        }
        const QStringList left = QDir(data()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
        EXPECT_EQ(left, dataFiles) << left.join(u' ').toStdString() << " after the start after kill " << kill;
        return Candidates{hashOf(readFile(notes.fileName())), std::nullopt, valuesOnDisk(data()), std::nullopt};
    }

    TempFolder dataFolder;
    TempFolder logFolder;
};

TEST_F(KillTest, EveryKillLeavesWholeFilesOfTheGenerationBeforeOrAfter)
{
    std::printf("kill test: seed %u, %d kills\n", Seed, Kills);
    std::mt19937 random(Seed);
    QElapsedTimer elapsed;
    elapsed.start();
    int interruptedSaves = 0;
    Candidates candidates = startAsTheProgramDoes(0);
    for (int kill = 1; kill <= Kills && !HasFailure(); ++kill) {
        const uint32_t childSeed = random();
        const int delay = int(random() % MaxKillDelayMicroseconds);
        runAndKill(childSeed, delay);
        followLog(readFile(logPath()), candidates);
        if (candidates.pendingNotesHash || candidates.pendingConfig)
            ++interruptedSaves;
        checkFiles(candidates, kill);
        candidates = startAsTheProgramDoes(kill);
    }
    std::printf("kill test: %d of %d kills came in the middle of a save, %.1f s\n", interruptedSaves, Kills,
                double(elapsed.elapsed()) / 1000.0);
    EXPECT_GT(interruptedSaves, 0);
}

// --- the running program and its scripts ------------------------------------

constexpr int ProgramKills = 5;
constexpr int ScriptsAtATime = 2;

// When the file at path was made (its inode may be one a removed file had):
// nanoseconds, 0 when there is none.
int64_t madeAt(const QString &path)
{
    struct stat info;
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return 0;
    return int64_t(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec;
}

class ProgramKillTest : public ::testing::Test
{
protected:
    QProcessEnvironment environment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path().chopped(1));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home.path().chopped(1));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path().chopped(1));
        return environment;
    }
    QString dataFolder() const { return home.path() + QStringLiteral("pinvale/"); }
    QString socketPath() const { return runtime.file(QStringLiteral("Pinvale2-%1").arg(::getuid())); }

    // Starts the program and waits until it listens for scripts (on a
    // socket of its own, not the one a killed copy left).
    void startProgram(QProcess &program)
    {
        const int64_t stale = madeAt(socketPath());
        program.setProcessEnvironment(environment());
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(QStringLiteral(PINVALE_PROGRAM), {});
        ASSERT_TRUE(program.waitForStarted(10000));
        QElapsedTimer waited;
        waited.start();
        while ((madeAt(socketPath()) == 0 || madeAt(socketPath()) == stale) && waited.elapsed() < 20000)
            program.waitForFinished(20);
        ASSERT_EQ(program.state(), QProcess::Running);
        ASSERT_NE(madeAt(socketPath()), stale) << "the program does not listen";
    }

    std::unique_ptr<QProcess> startScript(const QString &header) const
    {
        auto script = std::make_unique<QProcess>();
        script->setProcessEnvironment(environment());
        script->start(QStringLiteral(PINVALE_PROGRAM), {QStringLiteral("--new"), header});
        return script;
    }

    QStringList headersOnDisk() const
    {
        FixedScreen screen;
        Settings vars(dataFolder(), dataFolder());
        NoteStore notes(vars.notesPath, startingDefaultNote(vars, Screen::workArea().size()));
        EXPECT_EQ(notes.loadNotes(), 0) << "notes.lst after the kill";
        QStringList headers;
        for (const NoteEntry &node : notes.entries())
            headers.append(node.record.header);
        return headers;
    }

    TempFolder home;
    TempFolder runtime;
};

TEST_F(ProgramKillTest, EveryNewNoteAScriptWasToldOfIsInTheFileAfterTheKill)
{
    std::printf("program kill test: seed %u, %d kills\n", Seed, ProgramKills);
    std::mt19937 random(Seed);
    QStringList told; // the notes whose script answered 0
    int started = 0;
    int notAnswered = 0;
    for (int kill = 1; kill <= ProgramKills && !HasFailure(); ++kill) {
        QProcess program;
        startProgram(program);
        if (HasFailure())
            break;
        const int killAfterMs = 200 + int(random() % 1500);
        QElapsedTimer since;
        since.start();
        std::vector<std::pair<std::unique_ptr<QProcess>, QString>> scripts;
        bool killed = false;
        while (!killed || !scripts.empty()) {
            if (!killed && since.elapsed() >= killAfterMs) {
                ::kill(pid_t(program.processId()), SIGKILL);
                ASSERT_TRUE(program.waitForFinished(10000));
                killed = true;
            }
            while (!killed && scripts.size() < size_t(ScriptsAtATime)) {
                const QString header = QStringLiteral("kill %1, note %2").arg(kill).arg(++started);
                scripts.emplace_back(startScript(header), header);
            }
            for (auto it = scripts.begin(); it != scripts.end();) {
                QProcess &script = *it->first;
                if (script.state() != QProcess::NotRunning && !script.waitForFinished(2)) {
                    ++it;
                    continue;
                }
                if (script.exitStatus() == QProcess::NormalExit && script.exitCode() == 0)
                    told.append(it->second);
                else
                    ++notAnswered;
                it = scripts.erase(it);
            }
        }
        EXPECT_EQ(program.exitStatus(), QProcess::CrashExit) << "the program ended by itself";
        const QStringList onDisk = headersOnDisk();
        for (const QString &header : std::as_const(told))
            EXPECT_TRUE(onDisk.contains(header)) << header.toStdString() << " is not in notes.lst after kill " << kill;
    }
    std::printf("program kill test: %d scripts, %lld told of their note, %d not answered\n", started,
                static_cast<long long>(told.size()), notAnswered);
    EXPECT_GT(told.size(), 0);
}

} // namespace
