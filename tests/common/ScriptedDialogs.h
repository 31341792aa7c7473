#pragma once

#include "support/uDialogService.h"

#include <QStringList>

#include <deque>
#include <vector>

// Answers the program's message boxes and file dialogs from a script and
// records what was shown. Installed for its lifetime.
class TScriptedDialogs : public TDialogService
{
public:
    struct Message
    {
        TMsgDlgType Type;
        QString Caption;
        QString Text;
        int Buttons;
    };

    TScriptedDialogs() : FOverride(*this) {}

    // Answers for the next message boxes, in order; without one the default
    // button (or OK) is pressed.
    std::deque<int> Answers;
    // Paths for the next file dialogs, in order; an empty path cancels. Without
    // one the dialog is cancelled.
    std::deque<QString> Files;

    // Indexes picked in the next choices, in order; without one the choice is cancelled.
    std::deque<int> Choices;

    // The user cancels a progress when it reaches this many steps done; 0 never.
    int CancelAtStep = 0;
    // Whether files given to the desktop to open are opened.
    bool FilesOpen = true;

    std::vector<Message> Messages;
    std::vector<TFileDialogRequest> FileRequests;
    std::vector<QStringList> ChoiceItems;
    // The labels of every progress step shown, in order.
    QStringList ProgressSteps;
    QStringList OpenedFiles;

    int MessageBox(TMsgDlgType type, const QString &caption, const QString &text, int buttons,
                   int defaultButton) override
    {
        Messages.push_back({type, caption, text, buttons});
        if (!Answers.empty()) {
            const int answer = Answers.front();
            Answers.pop_front();
            return answer;
        }
        return defaultButton ? defaultButton : mbOK;
    }
    QString GetOpenFileName(const TFileDialogRequest &request) override { return NextFile(request); }
    QString GetSaveFileName(const TFileDialogRequest &request) override { return NextFile(request); }
    int ChooseItem(const QString &, const QString &, const QStringList &items) override
    {
        ChoiceItems.push_back(items);
        if (Choices.empty())
            return -1;
        const int choice = Choices.front();
        Choices.pop_front();
        return choice;
    }

    std::unique_ptr<TProgress> BeginProgress(QWidget *, const QString &, int) override
    {
        return std::make_unique<TScriptedProgress>(*this);
    }
    bool OpenFile(const QString &path) override
    {
        OpenedFiles << path;
        return FilesOpen;
    }

    QStringList Texts() const
    {
        QStringList texts;
        for (const auto &m : Messages)
            texts << m.Text;
        return texts;
    }

private:
    class TScriptedProgress : public TProgress
    {
    public:
        explicit TScriptedProgress(TScriptedDialogs &dialogs) : FDialogs(dialogs) {}
        bool Step(int done, const QString &label) override
        {
            FDialogs.ProgressSteps << label;
            FCancelled = FCancelled || (FDialogs.CancelAtStep > 0 && done >= FDialogs.CancelAtStep);
            return !FCancelled;
        }

    private:
        TScriptedDialogs &FDialogs;
        bool FCancelled = false;
    };

    QString NextFile(const TFileDialogRequest &request)
    {
        FileRequests.push_back(request);
        if (Files.empty())
            return {};
        const QString file = Files.front();
        Files.pop_front();
        return file;
    }

    TDialogServiceOverride FOverride;
};
