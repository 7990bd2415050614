#pragma once
// The offer at start to take over a predecessor's data: the predecessors
// found on this computer, ticked where they suit the installation's
// edition and greyed where they do not, and the choice to import now, to be
// reminded at the next start, or never to be asked again.

#include "BuildFM.h"
#include "ImportOldDataDM.h"

#include <memory>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

class TImportOldDataForm : public TBuildForm {
    Q_OBJECT
public:
    explicit TImportOldDataForm(QWidget* parent = nullptr);
    ~TImportOldDataForm() override;

    QLabel* AliasLabel = nullptr;
    QListWidget* AliasListBox = nullptr;
    QPushButton* FileButton = nullptr; // a predecessor's file this computer has no alias for
    QPushButton* ImportButton = nullptr;
    QPushButton* DontBotherButton = nullptr;
    QPushButton* RemindButton = nullptr;

    TImportOldDataDataModule* ImportData() const { return FData.get(); }

    // Adds a source to the list: ticked when it suits the edition, greyed
    // otherwise.
    void AddSource(const TOldDataSource& source);
    bool AnyTicked() const;
    QVector<TOldDataSource> TickedSources() const;
    // A file chosen by the user, of the given kind; false (with a message)
    // when it holds no patients to take over.
    bool AddFile(const QString& fileName, TOldDataKind kind);

    void ImportClick();
    void DontBotherClick();
    void RemindClick();

    // The dialog with the predecessors this computer has, when one of them
    // suits the edition and has patients; nullptr when there is nothing to
    // offer, the offer is switched off, or the model tables are frozen.
    static TImportOldDataForm* CreateWhenOffered();

private:
    void ItemClicked(QListWidgetItem* item);
    void ChooseFile(TOldDataKind kind);
    std::unique_ptr<TImportOldDataDataModule> FData;
    QVector<TOldDataSource> FSources; // by row of the list
};

// The legacy data check the work window runs first at its creation: shows
// the dialog modally when there is something to offer. Never raises: a
// failure of the check is shown and the program starts all the same.
void LegacyDataCheck();
