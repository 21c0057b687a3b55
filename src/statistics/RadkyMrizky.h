#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QStringList>

#include <vector>

namespace statistics {

// The rows of a read-only grid of the closing windows: texts prepared by the
// window, with a row background (else the configured odd and even row
// colours) and bold or coloured cells.
class RadkyMrizky : public QAbstractTableModel
{
    Q_OBJECT
public:
    struct Bunka
    {
        QString text;
        bool tucne = false;
        QColor barva = {};
    };
    struct Radek
    {
        std::vector<Bunka> bunky;
        QColor pozadi = {};
    };

    RadkyMrizky(QStringList nadpisy, std::vector<Qt::Alignment> zarovnani, QObject* parent = nullptr);

    void nastavitBarvy(const QColor& liche, const QColor& sude);
    void nastavitPismo(const QFont& pismo) { m_pismo = pismo; }
    void nastavit(std::vector<Radek> radky);
    const Radek& radek(int row) const { return m_radky.at(std::size_t(row)); }
    QString text(int row, int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QStringList m_nadpisy;
    std::vector<Qt::Alignment> m_zarovnani;
    std::vector<Radek> m_radky;
    QColor m_liche = Qt::white;
    QColor m_sude = Qt::white;
    QFont m_pismo;
};

} // namespace statistics
