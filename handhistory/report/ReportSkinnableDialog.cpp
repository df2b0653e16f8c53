/*
 * Shows one hand's HTML report in a window of its own and saves it to disk. The constructor keeps
 * the HTML as received and makes a first styled copy; createControls replaces that copy with one
 * in the skin's colours when the skin offers them, builds the view and fills it in a posted task.
 * Saving writes the same styled copy, so the file matches the window. The name and the writing are
 * separate steps, chooseFileName and writeReport, and a failure comes back as a text for the error
 * box.
 */
#include "handhistory/report/ReportSkinnableDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>

#include "handhistory/report/ReportView.h"
#include "protocol/catalogue/FieldKeys.h"
#include "protocol/messages/Message.h"
#include "services/common/QtText.h"
#include "skins/loader/ResLoader.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

constexpr char kReportBoxCaption[] = "Vostra Zevaz";

}  // namespace

CStringUtf8 reportPageStyle(const CStringUtf8& background, const scl::CFontInfo& font) {
    // The colour word holds red in its lowest byte, so the bytes are written from low to high:
    // 0x00336699 becomes #996633. Eight chars hold the seven of the text and the closing zero.
    const auto hex = [](scl::ColorWord c) {
        char text[8];
        std::snprintf(text, sizeof text, "#%02X%02X%02X", static_cast<unsigned>(c & 0xFF),
                      static_cast<unsigned>((c >> 8) & 0xFF),
                      static_cast<unsigned>((c >> 16) & 0xFF));
        return std::string(text);
    };
    std::string style = "background-color: " + hex(gui::skinColorFromString(background)) +
                        "; color: " + hex(font.color());
    // A face name goes into the page as written, so only plain names are taken.
    std::string face = font.face().toStdString<char>();
    // isalnum is undefined for negative values, hence the cast for the bytes of a non-ASCII name.
    // A name that fails the test leaves the font family out of the style.
    const bool plain = !face.empty() && std::all_of(face.begin(), face.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == ' ' || c == '-';
    });
    if (plain)
        style += "; font-family: '" + face + "', sans-serif";
    // Adding 0.5 before the fraction is cut off rounds to whole points, so 9.6 becomes 10pt. A
    // size of zero or less is left out.
    if (font.size() > 0)
        style += "; font-size: " + std::to_string(static_cast<int>(font.size() + 0.5)) + "pt";
    return CStringUtf8(style.c_str());
}

CStringUtf8 prepareReportHtml(const CStringUtf8& html, const CStringUtf8& style) {
    std::string text = html.toStdString<char>();
    const std::size_t body = text.find("<body");
    if (body == std::string::npos)
        return html;
    const std::size_t end = text.find('>', body);
    if (end == std::string::npos)
        return html;
    std::string tag = text.substr(body, end - body);
    // Only this copy of the tag is lowered, so BGCOLOR is found as well while the report keeps its
    // own spelling.
    std::transform(tag.begin(), tag.end(), tag.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (tag.find("bgcolor") != std::string::npos || tag.find("style=") != std::string::npos)
        return html;
    // The style goes between double quotes just before the tag's closing bracket, so it must hold
    // no double quote itself; reportPageStyle puts the face name in single ones.
    text.insert(end, " style=\"" + style.toStdString<char>() + "\"");
    return CStringUtf8(text.data(), text.size());
}

// m_html is made from m_received, so m_received must stay declared before it in the class. This
// first copy has the default white background and remains when the skin gives no colours.
CReportSkinnableDialog::CReportSkinnableDialog(cdm::CClientDataModel* dataModel,
                                               cc::CNotificationPump* pump, const CMessage& report)
    : CWidgetZevazDialog(dataModel, pump, nullptr, false),
      m_received(report.holder<CVHolder<CStringUtf8>>("html").m_value),
      m_html(prepareReportHtml(m_received)),
      m_banner(scl::IStatic::create(kind())),
      m_buttonBackground(scl::IStatic::create(kind())),
      m_save(scl::IButton::create(kind(), this)),
      m_close(scl::IButton::create(kind(), this)) {}

CReportSkinnableDialog::~CReportSkinnableDialog() = default;

void CReportSkinnableDialog::createControls() {
    CWidgetZevazDialog::createControls();
    gui::CResLoader& loader = getResLoader();
    // A report without colours of its own reads in the skin's page colours and font, shown
    // and saved alike.
    CStringUtf8 background;
    scl::CFontInfo font;
    // Background and font are taken together or not at all, since the text colour comes with the
    // font. The copy is made from m_received again: m_html may already carry a style in its body
    // tag and would then be returned unchanged.
    if (loader.getAttributeIfPresent(nodePath("/banner"), "background-color", background) &&
        loader.loadFont(nodePath("/banner"), font))
        m_html = prepareReportHtml(m_received, reportPageStyle(background, font));
    loader.createStatic(this, -1, nodePath("/banner"), 0, {}, m_banner.get());
    // Without a native widget there is no view, and m_view stays null, which the posted task below
    // tests. A widget takes one layout only, so an existing one is reused.
    if (QWidget* host = m_banner->window().qtWidget()) {
        // The view follows its place when the window is scaled.
        auto* layout = host->layout() ? host->layout() : new QVBoxLayout(host);
        layout->setContentsMargins(0, 0, 0, 0);
        m_view = createReportView(host);
        layout->addWidget(m_view);
    }
    loader.createStatic(this, -1, nodePath("/lbl-btn-bkgnd"), 0, {}, m_buttonBackground.get());
    loader.createButton(this, kSaveId, nodePath("/btn_save"), 3, {}, m_save.get());
    m_save->window().setText(getString("common-string.button.save"));
    loader.createButton(this, 0, nodePath("/btn_close"), 3, {}, m_close.get());
    m_close->window().setText(getString("common-string.button.close"));
    postTask(
        [this] {
            if (m_view)
                setReportViewHtml(m_view, cc::toQString(m_html));
        },
        true);
}

void CReportSkinnableDialog::onButtonClicked(scl::IButton* button) {
    const int id = button->window().controlId();
    if (id == kSaveId)
        saveReport();
    else if (id == 0)
        closeForm(0);
}

QString CReportSkinnableDialog::chooseFileName(const QString& filters, const QString& selected,
                                               const QString& start) {
    // The filter the player picks ends in this local copy and is dropped: writeReport decides on
    // the ending from the name alone.
    QString chosenFilter = selected;
    return QFileDialog::getSaveFileName(qtWidget(),
                                        cc::toQString(getString("dlg.game-report.opendlg-title")),
                                        start, filters, &chosenFilter);
}

void CReportSkinnableDialog::reportError(const CStringUtf8& text) {
    errorBoxAsync(text, kReportBoxCaption, {});
}

void CReportSkinnableDialog::saveReport() {
    const QString webPage =
        cc::toQString(getString("dlg.game-report.save-as-dlg-web-page")) + " (*.html)";
    // Qt separates filters with two semicolons. The preselected filter must be the same text as
    // its entry in this list, so webPage is used for both.
    const QString filters =
        cc::toQString(getString("dlg.game-report.save-as-dlg-all-files")) + " (*.*);;" + webPage;
    const QStringList documents =
        QStandardPaths::standardLocations(QStandardPaths::DocumentsLocation);
    QString start = documents.isEmpty() ? QString() : documents.front();
    if (!start.isEmpty() && !start.endsWith(QLatin1Char('/')))
        start += QLatin1Char('/');
    start += QStringLiteral("*.html");
    const QString chosen = chooseFileName(filters, webPage, start);
    if (chosen.isEmpty())
        return;
    const CStringUtf8 error = writeReport(chosen);
    if (!error.isEmpty())
        reportError(error);
}

CStringUtf8 CReportSkinnableDialog::writeReport(const QString& path) const {
    QString name = path;
    if (QFileInfo(name).suffix().isEmpty())
        name += QStringLiteral(".html");
    // QSaveFile writes to a temporary file and puts it in place at commit, so a failed write
    // leaves an older report of that name as it was.
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly))
        return cc::fromQString(file.errorString());
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const std::string bytes = m_html.toStdString<char>();
    // A short write counts as a failure, and commit is tried only after all the bytes went in.
    if (file.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
            static_cast<qint64>(bytes.size()) ||
        !file.commit())
        return cc::fromQString(file.errorString());
    return {};
}

CReportSkinnableDialog* openReportWindow(cdm::CClientDataModel* dataModel,
                                         cc::CNotificationPump* pump, const CMessage& report) {
    auto dialog = std::make_unique<CReportSkinnableDialog>(dataModel, pump, report);
    dialog->createTopLevel(nullptr);
    // On this return the unique_ptr still owns the dialog and deletes it.
    if (!dialog->isCreated())
        return nullptr;
    dialog->show(true);
    // The report comes a moment after the player asked for it, when another window (a table)
    // may have taken the front back: it is what he is waiting for.
    dialog->bringToForeground(true);
    // The window deletes itself after closing.
    return dialog.release();
}

}  // namespace Zevaz::forms
