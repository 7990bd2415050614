#pragma once
// "Choose texts": which composed texts of one type a part of the report
// prints, and in which order. The dialog edits a copy of the list; only OK
// hands the copy's order back.

#include "BuildFM.h"
#include "TvIntegerList.h"

class QListWidget;
class QPushButton;
class TTvWorkCountryDataModule;

class TTvWorkPrintSelectForm : public TBuildForm {
    Q_OBJECT
public:
    explicit TTvWorkPrintSelectForm(TTvWorkCountryDataModule* country, QWidget* parent = nullptr);

    QListWidget* AvailableList = nullptr; // "Available texts", sorted
    QListWidget* PrintList = nullptr;     // "Print texts", in print order
    QPushButton* AddButton = nullptr;     // ">"
    QPushButton* AddAllButton = nullptr;  // ">>"
    QPushButton* RemoveButton = nullptr;  // "<"
    QPushButton* RemoveAllButton = nullptr; // "<<"
    QPushButton* OkButton = nullptr;
    QPushButton* CancelButton = nullptr;

    // Fills the boxes from a copy of the list (ids without a composed text
    // of the country are left out of the copy).
    void Load(const TIntegerList& list);
    // The copy as the boxes show it.
    TIntegerList Chosen() const;
    // Shows the dialog on the list; OK makes the list the chosen texts in
    // their order, Cancel leaves it. True on OK.
    bool ChooseTexts(TIntegerList& list);

    void MoveSelected(QListWidget* from, QListWidget* to);
    void MoveAll(QListWidget* from, QListWidget* to);

private:
    void UpdateButtons();
    TTvWorkCountryDataModule* FCountry;
    TIntegerList FCopy;
};
