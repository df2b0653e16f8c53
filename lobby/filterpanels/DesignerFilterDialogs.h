#pragma once

#include <QDialog>

#include <cstdint>
#include <memory>

#include "lobby/filters/Filters.h"

class QKeyEvent;

namespace Ui {
class CTablesViewFilterDialog;
class CTournamentsViewFilterDialog;
class CSitAndGoViewFilterDialog;
}  // namespace Ui

namespace Zevaz::cdm {
class IDataModelBasics;
}

namespace Zevaz::forms {

// The view filter dialogs laid out by forms instead of skins: OK writes every control into the
// filter and accepts, Cancel and Escape reject; the caller saves the filter. A translation
// replaces a form's text only when the strings bundle holds its key.
class CTablesViewFilterDialog : public QDialog {
    Q_OBJECT
public:
    CTablesViewFilterDialog(const cdm::IDataModelBasics* model, utils::TTFilterTables* filter,
                            QWidget* parent, std::int32_t gameType);
    ~CTablesViewFilterDialog() override;

private slots:
    void on_m_btnOk_clicked();
    void on_m_btnCancel_clicked();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    utils::TTFilterTables* m_filter;
    std::int32_t m_gameType;
    std::unique_ptr<Ui::CTablesViewFilterDialog> m_ui;
};

class CTournamentsViewFilterDialog : public QDialog {
    Q_OBJECT
public:
    CTournamentsViewFilterDialog(const cdm::IDataModelBasics* model,
                                 utils::TTFilterTournaments* filter, QWidget* parent);
    ~CTournamentsViewFilterDialog() override;

private slots:
    void on_m_btnOk_clicked();
    void on_m_btnCancel_clicked();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    utils::TTFilterTournaments* m_filter;
    std::unique_ptr<Ui::CTournamentsViewFilterDialog> m_ui;
};

class CSitAndGoViewFilterDialog : public QDialog {
    Q_OBJECT
public:
    CSitAndGoViewFilterDialog(const cdm::IDataModelBasics* model,
                              utils::TTFilterSitAngGoTournaments* filter, bool myTournaments,
                              QWidget* parent);
    ~CSitAndGoViewFilterDialog() override;

    std::uint32_t players() const { return m_players; }

private slots:
    void on_m_btnOk_clicked();
    void on_m_btnCancel_clicked();
    void on_m_eMaxPlayers_textChanged(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    const cdm::IDataModelBasics* m_model;
    utils::TTFilterSitAngGoTournaments* m_filter;
    bool m_myTournaments;
    std::uint32_t m_players;
    std::unique_ptr<Ui::CSitAndGoViewFilterDialog> m_ui;
};

}  // namespace Zevaz::forms
