/*
 * Shows a prepared report in a print-preview dialog. TBvPreview::Execute creates the form and
 * hands it the TBvPreview whose Report and callbacks it reads, then calls Run, lets OnExecute
 * adjust the form and shows it modally. SetBvPreview must come before Run, which Need enforces.
 * The QPrintPreviewWidget draws through its own A4 QPrinter, and its paintRequested signal calls
 * the report's PaintAll, so the printing code draws the preview. Buttons and keys page and zoom
 * through that widget, and FZooming stops the slider and the widget from feeding their changes
 * back to each other.
 */
#include "BvPreview.h"

#include "BuildReportFM.h"
#include "BvDictionary.h"
#include "Exceptions.h"

#include <QCloseEvent>
#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProgressBar>
#include <QSlider>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The hint's text before the first '|' becomes the tool tip and the rest the status tip: 'Hele
// siden|Viser hele siden' gives 'Hele siden' and 'Viser hele siden'; without a '|' both get the
// whole text.
QToolButton* Button(QWidget* parent, const char* name, const char* caption, const char* hint) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(QString::fromUtf8(caption));
    const QString text = QString::fromUtf8(hint);
    const qsizetype bar = text.indexOf(QLatin1Char('|'));
    button->setToolTip(bar < 0 ? text : text.left(bar));
    button->setStatusTip(bar < 0 ? text : text.mid(bar + 1));
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}
} // namespace

void TBvPreview::Execute() {
    TFormPtr<TBvPreviewForm> form(CreateForm<TBvPreviewForm>());
    form->SetBvPreview(this);
    form->Run();
    // OnExecute runs after Run, so it sees the rendered pages and the translated texts.
    if (OnExecute)
        OnExecute(form.get());
    form->setWindowState(WindowState);
    form->exec();
}

TBvPreviewForm::TBvPreviewForm(QWidget* parent) : TBuildForm(parent) {
    setObjectName(QStringLiteral("BvPreviewForm"));
    setWindowTitle(QStringLiteral("Vis udskrift"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* tools = new QToolBar(this);
    tools->setObjectName(QStringLiteral("PreviewToolBar"));
    layout->addWidget(tools);
    ZoomToFitButton = Button(this, "ZoomToFitButton", "Hele siden", "Hele siden|Viser hele siden");
    ZoomToWidthButton = Button(this, "ZoomToWidthButton", "Sidebredde", "Sidebredde|Viser siden i sin fulde bredde");
    ZoomTo100Button = Button(this, "ZoomTo100Button", "100%", "100%|Viser siden i fuld størrelse");
    ZoomTrackBar = new QSlider(Qt::Horizontal, this);
    ZoomTrackBar->setObjectName(QStringLiteral("ZoomTrackBar"));
    // The slider works in percent of the widget's zoom factor, from 0 to 300.
    ZoomTrackBar->setRange(0, 300);
    ZoomTrackBar->setValue(100);
    ZoomTrackBar->setTickInterval(50);
    ZoomTrackBar->setTickPosition(QSlider::TicksBelow);
    ZoomTrackBar->setToolTip(QStringLiteral("Zoom"));
    ZoomTrackBar->setStatusTip(QStringLiteral("Zoom til vilkårlig størrelse"));
    ZoomTrackBar->setFixedWidth(160);
    FirstButton = Button(this, "FirstButton", "Første side", "Første side|Går til første side");
    PriorButton = Button(this, "PriorButton", "Foregående side", "Foregående side|Går til foregående side");
    NextButton = Button(this, "NextButton", "Næste side", "Næste side|Går til næste side");
    LastButton = Button(this, "LastButton", "Sidste side", "Sidste side|Går til sidste side");
    SavePdfButton = Button(this, "SavePdfButton", "Save as PDF...", "Save as PDF...|Saves the report as a PDF file");
    for (QWidget* widget : {static_cast<QWidget*>(ZoomToFitButton), static_cast<QWidget*>(ZoomToWidthButton),
                            static_cast<QWidget*>(ZoomTo100Button), static_cast<QWidget*>(ZoomTrackBar)})
        tools->addWidget(widget);
    tools->addSeparator();
    for (QToolButton* button : {FirstButton, PriorButton, NextButton, LastButton})
        tools->addWidget(button);
    tools->addSeparator();
    // The action that addWidget returns is kept because Run hides the button through it.
    FSavePdfAction = tools->addWidget(SavePdfButton);

    FPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    FPrinter->setOutputFormat(QPrinter::PdfFormat);
    // A4 without margins, as Print and WritePdf set, so the previewed pages are laid on the same
    // sheet as the printed ones.
    FPrinter->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    Preview = new QPrintPreviewWidget(FPrinter.get(), this);
    Preview->setObjectName(QStringLiteral("Preview"));
    layout->addWidget(Preview, 1);
    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    ProgressBar = new QProgressBar(StatusBar);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setRange(0, 100);
    ProgressBar->setValue(100);
    ProgressBar->hide();
    StatusBar->addPermanentWidget(ProgressBar);
    layout->addWidget(StatusBar);
    resize(900, 700);

    connect(ZoomToFitButton, &QToolButton::clicked, this, [this] { Preview->fitInView(); });
    connect(ZoomToWidthButton, &QToolButton::clicked, this, [this] { Preview->fitToWidth(); });
    connect(ZoomTo100Button, &QToolButton::clicked, this, [this] { SetZoomPercent(100); });
    // Changes made by code arrive with FZooming set and are ignored, so only a user's move of the
    // slider calls SetZoomPercent.
    connect(ZoomTrackBar, &QSlider::valueChanged, this, [this](int value) {
        if (!FZooming)
            SetZoomPercent(value);
    });
    connect(FirstButton, &QToolButton::clicked, this, [this] { ShowPage(1); });
    connect(PriorButton, &QToolButton::clicked, this, [this] { ShowPage(CurrentPage() - 1); });
    connect(NextButton, &QToolButton::clicked, this, [this] { ShowPage(CurrentPage() + 1); });
    connect(LastButton, &QToolButton::clicked, this, [this] { ShowPage(PageCount()); });
    connect(SavePdfButton, &QToolButton::clicked, this, [this] {
        if (FBvPreview && FBvPreview->OnSavePdf)
            FBvPreview->OnSavePdf(this);
    });
    connect(Preview, &QPrintPreviewWidget::previewChanged, this, [this] {
        FZooming = true;
        // The widget's factor goes back to the slider as a percent, e.g. 0.857 becomes 86;
        // FZooming keeps this setValue from zooming again.
        ZoomTrackBar->setValue(int(std::lround(Preview->zoomFactor() * 100)));
        FZooming = false;
        UpdateStatus();
    });
    connect(Preview, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* printer) {
        // Need throws when no TBvPreview is set; with no Report the preview stays blank.
        Need();
        if (FBvPreview->Report)
            FBvPreview->Report->PaintAll(printer, QStringLiteral("Preview"));
    });
}

TBvPreviewForm::~TBvPreviewForm() = default;

void TBvPreviewForm::Need() const {
    if (!FBvPreview)
        throw Exception(QStringLiteral("TBvPreviewForm: FBvPreview unassigned"));
}

void TBvPreviewForm::SetBvPreview(TBvPreview* preview) { FBvPreview = preview; }

void TBvPreviewForm::Run() {
    Need();
    // The window's texts in the current language first.
    TranslateForm();
    // A widget on a tool bar shows and hides through its action.
    FSavePdfAction->setVisible(bool(FBvPreview->OnSavePdf));
    // updatePreview makes the widget request its pages through paintRequested; the zoom and the
    // page are set only after that, once pages exist.
    Preview->updatePreview();
    Preview->fitToWidth();
    ShowPage(1);
}

void TBvPreviewForm::SetZoomPercent(int percent) {
    // 0 % would show nothing at all: the smallest zoom shows a speck.
    Preview->setZoomFactor(std::max(percent, 1) / 100.0);
    FZooming = true;
    ZoomTrackBar->setValue(percent);
    FZooming = false;
}

int TBvPreviewForm::CurrentPage() const { return Preview->currentPage(); }
int TBvPreviewForm::PageCount() const { return Preview->pageCount(); }

void TBvPreviewForm::ShowPage(int page) {
    // With no pages there is no range to clamp into; otherwise Prior on page 1 stays on 1, and
    // Next on the last page stays there.
    if (PageCount() == 0)
        return;
    Preview->setCurrentPage(std::clamp(page, 1, PageCount()));
    UpdateStatus();
}

void TBvPreviewForm::UpdateStatus() {
    // The translation keeps two %d markers: the first gets the current page and the second the
    // page count, e.g. 'Side 2 af 5'.
    QString text = TranslateText(QStringLiteral("Side %d af %d"));
    text.replace(text.indexOf(QStringLiteral("%d")), 2, QString::number(CurrentPage()));
    text.replace(text.indexOf(QStringLiteral("%d")), 2, QString::number(PageCount()));
    StatusBar->showMessage(text);
}

bool TBvPreviewForm::PreviewKey(QKeyEvent* event) {
    Need();
    // OnKeyDown sees the key first and consumes it by returning true.
    if (FBvPreview->OnKeyDown && FBvPreview->OnKeyDown(event))
        return true;
    // Any modifier leaves the key to the form's own handling, so only plain Home, Page Up, Page
    // Down and End change the page.
    if (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    switch (event->key()) {
    case Qt::Key_Home: ShowPage(1); return true;
    case Qt::Key_PageUp: ShowPage(CurrentPage() - 1); return true;
    case Qt::Key_PageDown: ShowPage(CurrentPage() + 1); return true;
    case Qt::Key_End: ShowPage(PageCount()); return true;
    default: return false;
    }
}

void TBvPreviewForm::keyPressEvent(QKeyEvent* event) {
    if (PreviewKey(event))
        return;
    // Keys not handled here go on to TBuildForm's handling.
    TBuildForm::keyPressEvent(event);
}

void TBvPreviewForm::closeEvent(QCloseEvent* event) {
    // The status text and the progress bar are reset as the window closes.
    StatusBar->clearMessage();
    ProgressBar->setValue(0);
    TBuildForm::closeEvent(event);
}
