#pragma once
// The preview of a report: its pages on screen, zoomed to the whole page,
// the page width, 100 % or anything from 0 to 300 %, paged with the buttons
// or with Home, Page Up, Page Down and End, the page shown in the status
// bar; and the report saved as PDF from there. The window is modal, so it
// never outlives the report it shows.

#include "BuildFM.h"
#include "Component.h"

#include <QPointer>
#include <functional>
#include <memory>

class QAction;
class QKeyEvent;
class QLabel;
class QPrintPreviewWidget;
class QPrinter;
class QProgressBar;
class QSlider;
class QStatusBar;
class QToolButton;
class TBuildReportForm;
class TBvPreviewForm;

// Serves previews: shows its Report in the preview window.
class TBvPreview : public TComponent {
    Q_OBJECT
public:
    explicit TBvPreview(QObject* AOwner = nullptr) : TComponent(AOwner) {}

    TBuildReportForm* Report = nullptr;
    Qt::WindowState WindowState = Qt::WindowMaximized;
    // Raised with the window once it is set up, before it is shown.
    std::function<void(TBvPreviewForm*)> OnExecute;
    // Saves the shown report as PDF (the preview's "Save as PDF..." button
    // is there only with a handler).
    std::function<void(QWidget* parent)> OnSavePdf;
    // The window's key strokes, before it handles them; true when handled.
    std::function<bool(QKeyEvent*)> OnKeyDown;

    // Shows the prepared report modally.
    void Execute();
};

class TBvPreviewForm : public TBuildForm {
    Q_OBJECT
public:
    explicit TBvPreviewForm(QWidget* parent = nullptr);
    ~TBvPreviewForm() override;

    TBvPreview* BvPreview() const { return FBvPreview; }
    // Fails with "TBvPreviewForm: FBvPreview unassigned" without a preview.
    void SetBvPreview(TBvPreview* preview);
    // Builds the pages of the preview's report into the view.
    void Run();

    QToolButton* ZoomToFitButton = nullptr;
    QToolButton* ZoomToWidthButton = nullptr;
    QToolButton* ZoomTo100Button = nullptr;
    QSlider* ZoomTrackBar = nullptr;
    QToolButton* FirstButton = nullptr;
    QToolButton* PriorButton = nullptr;
    QToolButton* NextButton = nullptr;
    QToolButton* LastButton = nullptr;
    QToolButton* SavePdfButton = nullptr;
    QProgressBar* ProgressBar = nullptr;
    QStatusBar* StatusBar = nullptr;
    QPrintPreviewWidget* Preview = nullptr;

    void ShowPage(int page);
    int CurrentPage() const;
    int PageCount() const;
    // "Side %d af %d" of the shown page.
    void UpdateStatus();

protected:
    bool PreviewKey(QKeyEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Need() const;
    void SetZoomPercent(int percent);
    TBvPreview* FBvPreview = nullptr;
    QAction* FSavePdfAction = nullptr;
    std::unique_ptr<QPrinter> FPrinter;
    bool FZooming = false;
};
