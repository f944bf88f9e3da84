#pragma once

#include "auth/OwnerAuthenticator.h"

#include <QString>

// The current user's password checked through PAM with the service "brevant";
// where no such service is configured PAM itself applies its default stack
// ("other"), and when "brevant" cannot even start, "other" is asked directly.
class PamAuthenticator : public OwnerAuthenticator
{
public:
    PamAuthenticator();

    bool canEvaluate() override;
    void evaluate(QByteArray &password, Reply reply) override;

    // The login name of the user running the program; empty when unknown.
    static QString currentUser();

private:
    QString m_user;
};
