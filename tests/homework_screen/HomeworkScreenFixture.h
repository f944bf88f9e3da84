#pragma once

#include "Navigator.h"
#include "data/Credentials.h"
#include "fakes/ManualClock.h"
#include "fakes/MemorySecretStore.h"
#include "store/BrevantStore.h"
#include "support/TestEnvironment.h"
#include "support/TestProfile.h"
#include "views/homework/HomeworkFormModel.h"
#include "views/homework/HomeworkListModel.h"
#include "views/homework/HomeworkSaver.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>

// A store, navigator and saver as the program wires them, the clock fixed, and
// the Homework page's two models made on demand as the page makes them.
class HomeworkScreenFixture : public ::testing::Test
{
protected:
    static QDateTime day(int month, int d, int year = 2025) { return TestEnvironment::local(year, month, d); }

    // Signs `username` in on the profile, so the notes go to that account's file.
    void signIn(const QString &username) { profile.profile().settings().setValue(Credentials::usernameKey, username); }
    // The signed-in account's notes and those of the others, in the profile's folder.
    const Homework &files() const { return store.homeworkStore().files(); }

    // The page as it appears: form set up, list tied to it.
    void openPage()
    {
        navigator.setScreen(Navigator::Screen::Homework);
        form = std::make_unique<HomeworkFormModel>();
        form->setStore(&store);
        form->setNavigator(&navigator);
        form->setSaver(&saver);
        form->setNotices(&notices);
        list = std::make_unique<HomeworkListModel>();
        list->setStore(&store);
        list->setNavigator(&navigator);
        list->setForm(form.get());
        form->setUp();
    }

    static HomeworkEntry note(const QString &course, std::optional<QDateTime> due, bool done = false,
                              QDateTime created = TestEnvironment::local(2025, 10, 14, 16))
    {
        HomeworkEntry e;
        e.id = QUuid::createUuid();
        e.course = course;
        e.date = TestEnvironment::local(2025, 10, 14);
        e.due = std::move(due);
        e.raw = course + QStringLiteral(" notes");
        e.bullets = {course + QStringLiteral(" work")};
        e.done = done;
        e.created = std::move(created);
        return e;
    }

    MemorySecretStore keyring;
    ManualClock clock;
    // The store builds the sample student from the clock: Wednesday 15 October
    // 2025 at 11:00, Block 3 under way.
    TestProfile profile{TestEnvironment::local(2025, 10, 15, 11)};
    BrevantStore store{profile.profile(), keyring, clock};
    Navigator navigator;
    GeminiAccess gemini{keyring, profile.profile().settings(), {}};
    HomeworkSaver saver{store, gemini};
    AssistantNotices notices;
    std::unique_ptr<HomeworkFormModel> form;
    std::unique_ptr<HomeworkListModel> list;
};
