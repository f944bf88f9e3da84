#pragma once

#include "services/GeminiAccess.h"
#include "views/ViewModel.h"
#include "views/settings/PaneRows.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>

// The Ask Brevant pane: adding, testing, replacing and removing the student's
// Gemini key (18 or older only), and the model asked first, all through the
// program's one Gemini access. Whether a key is stored and the model are read
// when the access is handed in and again whenever anything writes them through
// it. Each change of the key or the model made here is announced once through
// `keyChanged`.
class AiPaneModel : public ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    // How long the assistant thinks over a typed question.
    Q_PROPERTY(OptionList *reasoningChoices READ reasoningChoices CONSTANT)
    Q_PROPERTY(GeminiAccess *gemini READ gemini WRITE setGemini NOTIFY geminiChanged)
    Q_PROPERTY(bool hasKey READ hasKey NOTIFY changed)
    Q_PROPERTY(bool replacing READ replacing NOTIFY changed)
    Q_PROPERTY(bool showSavedKey READ showSavedKey NOTIFY changed)
    Q_PROPERTY(QString keyDraft READ keyDraft WRITE setKeyDraft NOTIFY changed)
    Q_PROPERTY(bool adultConfirmed READ adultConfirmed WRITE setAdultConfirmed NOTIFY changed)
    Q_PROPERTY(bool canSaveKey READ canSaveKey NOTIFY changed)
    Q_PROPERTY(QString modelDraft READ modelDraft WRITE setModelDraft NOTIFY changed)
    Q_PROPERTY(QString answersFootnote READ answersFootnote CONSTANT)
    Q_PROPERTY(QString keyAddress READ keyAddress CONSTANT)
    // The pane's line says the model did not reach the settings file, so the
    // settings window need not say it too.
    Q_PROPERTY(bool modelUnsaved READ modelUnsaved NOTIFY errorMessageChanged)

public:
    explicit AiPaneModel(QObject *parent = nullptr);
    OptionList *reasoningChoices() { return &m_reasoningChoices; }

    GeminiAccess *gemini() const { return m_gemini; }
    void setGemini(GeminiAccess *gemini);

    bool hasKey() const { return m_hasKey; }
    bool replacing() const { return m_replacing; }
    bool showSavedKey() const { return m_hasKey && !m_replacing; }
    QString keyDraft() const { return m_keyDraft; }
    void setKeyDraft(const QString &text);
    bool adultConfirmed() const { return m_adultConfirmed; }
    void setAdultConfirmed(bool confirmed);
    // A key typed (spaces and tabs aside) and the 18-or-older confirmation given.
    bool canSaveKey() const;
    QString modelDraft() const { return m_modelDraft; }
    void setModelDraft(const QString &text);
    QString answersFootnote() const;
    QString keyAddress() const;

    Q_INVOKABLE void saveKey();
    // "Test Key": one short request with the saved key and model; `loading`
    // while it runs.
    Q_INVOKABLE void test();
    QCoro::Task<> testNow();
    Q_INVOKABLE void startReplacing();
    Q_INVOKABLE void cancelReplacing();
    // The confirmed "Remove Key".
    Q_INVOKABLE void removeKey();
    // Saves the draft and says "Model saved.", or GeminiAccess::unsavedModelMessage
    // once the settings file turns out not to have been written.
    Q_INVOKABLE void saveModel();
    bool modelUnsaved() const { return errorMessage() == GeminiAccess::unsavedModelMessage; }
    Q_INVOKABLE void useDefaultModel();

Q_SIGNALS:
    void geminiChanged();
    void changed();
    // The key or the model changed: an open assistant reads them again.
    void keyChanged();

private:
    // Reads whether a key is stored and the model from the access again;
    // true when either differs from what the pane showed.
    bool readAccess();

    QPointer<GeminiAccess> m_gemini;
    bool m_hasKey = false;
    QString m_storedModel; // the stored model as last read, to tell a draft from a change
    bool m_replacing = false;
    QString m_keyDraft;
    bool m_adultConfirmed = false;
    QString m_modelDraft;
    OptionList m_reasoningChoices;
};
