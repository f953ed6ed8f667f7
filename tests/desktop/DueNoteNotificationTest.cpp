// Due notes announced through a real notification daemon (dunst) on a
// private session bus: what it receives, when it is withdrawn, and what
// its actions do to the note.

#include "NotificationDaemon.h"

#include "app/PinvaleApp.h"
#include "notes/NoteStore.h"
#include "platform/DesktopNotifications.h"
#include "settings/Settings.h"
#include "support/AppFixture.h"

#include <QDBusConnection>
#include <algorithm>
#include <memory>

namespace {

class DueNoteNotificationTest : public AppFixture
{
protected:
    static void SetUpTestSuite()
    {
        daemon = std::make_unique<NotificationDaemon>();
        // The program reaches the session bus at its first announcement.
        qputenv("DBUS_SESSION_BUS_ADDRESS", daemon->busAddress().toUtf8());
    }
    static void TearDownTestSuite() { daemon.reset(); }

    void SetUp() override
    {
        ASSERT_TRUE(daemon->failure().isEmpty()) << daemon->failure().toStdString();
        daemon->reset();
        AppFixture::SetUp();
        settings().announceDueNotes = true;
    }

    // A note of today at 09:00:02 with this header and text, brought up by
    // the ticks and announced.
    const NoteEntry *announcedNote(const QString &header, const QString &text = QStringLiteral("text"),
                                   bool vip = false)
    {
        const NoteEntry *note = addNote(2, [&](Note &n) {
            n.alarmTime = encodeTime(9, 0, 2);
            n.header = header;
            n.text = text;
            n.vip = vip;
        });
        const qsizetype before = daemon->received().size();
        tick(3);
        EXPECT_TRUE(waitUntil([&] { return daemon->received().size() > before; }));
        return note;
    }

    static std::unique_ptr<NotificationDaemon> daemon;
};

std::unique_ptr<NotificationDaemon> DueNoteNotificationTest::daemon;

TEST_F(DueNoteNotificationTest, ADueNoteIsAnnouncedOnceWithItsHeaderFirstLinesAndUrgency)
{
    announcedNote(QStringLiteral("Dentist"), QStringLiteral("Call <Dr. Jones> & ask\n  for Tuesday\nthird\nfourth"));
    announcedNote(QStringLiteral("Rent"), QStringLiteral("today"), true);
    tick(5); // shown notes are not announced again

    // The text is the user's, not markup: dunst reads markup, so it is escaped.
    EXPECT_EQ(daemon->received(),
              QStringList({QStringLiteral("Pinvale|Dentist|Call &lt;Dr. Jones&gt; &amp; ask/for Tuesday/third\u2026|"
                                          "org.pinvale.Pinvale|NORMAL"),
                           QStringLiteral("Pinvale|Rent|today|org.pinvale.Pinvale|CRITICAL")}));
}

TEST_F(DueNoteNotificationTest, NothingIsAnnouncedWhileTheSettingIsOff)
{
    settings().announceDueNotes = false;
    const NoteEntry *quiet = addTimeNote(9, 0, 1);
    tick(2);
    ASSERT_TRUE(quiet->shown);
    settings().announceDueNotes = true;
    announcedNote(QStringLiteral("Loud"));
    EXPECT_EQ(daemon->received().size(), 1);
    EXPECT_TRUE(daemon->received().value(0).startsWith(QStringLiteral("Pinvale|Loud|")));
}

TEST_F(DueNoteNotificationTest, TheNotificationGoesWhenItsNoteIsClosed)
{
    const NoteEntry *note = announcedNote(QStringLiteral("Close me"));
    ASSERT_TRUE(waitUntil([] { return daemon->displayed() == 1; }));
    closeWindowOf(note);
    tick();
    EXPECT_TRUE(waitUntil([] { return daemon->displayed() == 0; }));
}

struct ActionCase
{
    const char *label;
    bool countingDown; // put away for later, not until it comes due again
};

class NotificationActionTest : public DueNoteNotificationTest, public ::testing::WithParamInterface<ActionCase>
{
};

// The label is chosen in dunst's menu of the notification, as a user does;
// the note leaves the desktop, and the notification with it.
TEST_P(NotificationActionTest, AnActionPutsItsNoteAway)
{
    const ActionCase &action = GetParam();
    const NoteEntry *note = announcedNote(QStringLiteral("Act on me"));
    ASSERT_TRUE(waitUntil([] { return daemon->displayed() == 1; }));
    daemon->chooseAction(QString::fromUtf8(action.label));
    EXPECT_TRUE(waitUntil([&] { return action.countingDown ? note->isCountingDown() : !note->shown; }));
    tick();
    EXPECT_FALSE(note->shown);
    EXPECT_EQ(note->isCountingDown(), action.countingDown);
    EXPECT_TRUE(waitUntil([] { return daemon->displayed() == 0; }));
}

INSTANTIATE_TEST_SUITE_P(Actions, NotificationActionTest,
                         ::testing::Values(ActionCase{"Put away", false}, ActionCase{"Remind in 15 min", true}));

} // namespace

// Without a service: nothing is shown, and standard error hears of it once.
TEST(DesktopNotificationsTest, WithoutAServiceItSaysSoOnceOnStandardError)
{
    NotificationDaemon bare(NotificationDaemon::Server::BusOnly);
    ASSERT_TRUE(bare.failure().isEmpty()) << bare.failure().toStdString();
    const QString name = QStringLiteral("bus-without-service");
    {
        DesktopNotifications notifications(QDBusConnection::connectToBus(bare.busAddress(), name));
        testing::internal::CaptureStderr();
        DesktopNotifications::Message message;
        message.summary = QStringLiteral("summary");
        for (int i = 0; i < 3; ++i)
            notifications.post(QStringLiteral("a%1").arg(i), message);
        EXPECT_TRUE(waitUntil([&] { return notifications.keys().isEmpty(); }));
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_NE(said.find("notification service"), std::string::npos) << said;
    }
    QDBusConnection::disconnectFromBus(name);
}
