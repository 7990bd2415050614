#pragma once
// The settings dialog of the work window: the doctors to choose from, the
// region (the dictionary's language, and with it the country) and the
// confirmations, warnings and window options of the settings store.
//
// OK switches the language and stores the options; Cancel stores nothing.
// The doctors are edited in their table directly: a posted change stays
// whatever the answer, and an edit still open when the dialog goes is
// posted first (a row the store refuses keeps the dialog open).

#include "BuildFM.h"
#include "DataSet.h"
#include "DialogResults.h" // its answer: mrOk or mrCancel

#include <QWidget>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;
class QTabWidget;
class QToolButton;
class TBvDBGrid;
class TMlSettings;
class TTable;

// A row of buttons that moves through a dataset and edits it, each enabled
// while it can act. Delete asks nothing.
enum TNavigateBtn { nbFirst, nbPrior, nbNext, nbLast, nbInsert, nbDelete, nbEdit, nbPost, nbCancel };

class TDBNavigator : public QWidget {
    Q_OBJECT
public:
    explicit TDBNavigator(QWidget* parent = nullptr);
    ~TDBNavigator() override;

    void SetDataSource(TDataSource* source);
    QToolButton* Button(TNavigateBtn button) const { return FButtons[button]; }
    // What a click on the button does; an error is shown.
    void BtnClick(TNavigateBtn button);
    // After a button's action went through.
    std::function<void(TNavigateBtn button)> OnClick;

protected:
    void changeEvent(QEvent* event) override;

private:
    class TLink;
    void UpdateButtons();
    void PaintIcons();
    std::unique_ptr<TLink> FLink;
    QToolButton* FButtons[nbCancel + 1] = {};
};

class TTvWorkSettingsForm : public TBuildForm {
    Q_OBJECT
public:
    explicit TTvWorkSettingsForm(QWidget* parent = nullptr);

    QTabWidget* PageControl = nullptr;
    QWidget* GeneralSheet = nullptr;
    QGroupBox* DoctorsGroup = nullptr;
    QGroupBox* ConfirmGroup = nullptr;
    QGroupBox* WarningsGroup = nullptr;
    QGroupBox* MiscGroup = nullptr;
    QGroupBox* RegionGroup = nullptr;
    TBvDBGrid* DoctorGrid = nullptr;
    TDBNavigator* DoctorNavigator = nullptr;
    QCheckBox* DeletePatientCheck = nullptr;
    QCheckBox* DeleteJournalCheck = nullptr;
    QCheckBox* ChangeDateCheck = nullptr;
    QCheckBox* WarningRiskRangeCheck = nullptr;
    QCheckBox* WarningAbsoluteRangeCheck = nullptr;
    QCheckBox* WarningRiskNotUsedCheck = nullptr;
    QCheckBox* SavePositionCheck = nullptr;
    QCheckBox* UseFlatButtonCheck = nullptr;
    QComboBox* CountryComboBox = nullptr;
    QPushButton* OkButton = nullptr;
    QPushButton* CancelButton = nullptr;

    // The Doctors table of the patient database.
    TTable* Doctors = nullptr;
    TDataSource* DoctorSource = nullptr;

    // A check box and the logical setting it shows.
    struct TSettingCheck {
        QCheckBox* Check;
        bool (TMlSettings::*Get)() const;
        void (TMlSettings::*Set)(bool) const;
    };
    QList<TSettingCheck> SettingChecks() const;

    // The enabled countries, the current language's selected; each check
    // box from its setting.
    void LoadSettings() override;

protected:
    // Closing posts an open doctor edit first; OK then applies the choices.
    void done(int result) override;

private:
    void StoreSettings();
};
