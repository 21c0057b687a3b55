#pragma once

#include "printing/Document.h"
#include "printing/DrawItem.h"
#include "printing/Element.h"
#include "printing/Font.h"
#include "printing/PrintContext.h"
#include "printing/TextMeasure.h"

#include <QFont>
#include <QRectF>

#include <utility>
#include <vector>

namespace printing {

class Band;
class Report;

// Walks a report's rows and bands and lays them out into pages. One engine
// lays out one report once (Report::layout()).
class LayoutEngine
{
public:
    explicit LayoutEngine(const Report& report);

    Document run();

private:
    // One print of one band: its final height and what it draws, positioned
    // from the band's top-left corner.
    struct Prepared
    {
        const Band* band = nullptr;
        double height = 0.0;
        bool newPageAfter = false;
        std::vector<DrawItem> items;
    };
    using Block = std::vector<Prepared>;

    void resolveGroups();
    void printGroupHeaders(int fromLevel);
    void printGroupFooters(int fromLevel);
    // Prepares a band and its children and places them with the band's page rules.
    void printBand(const Band& band);

    void prepareBlock(const Band& band, Block& block);
    bool prepare(const Band& band, Prepared& out);
    // Adds an element's draw items; returns how much a stretching text makes the band grow.
    double addElement(const Element& element, std::vector<DrawItem>& items, std::vector<std::size_t>& growing);
    double addText(const Element& element, std::vector<DrawItem>& items, std::vector<std::size_t>& growing);
    void addImage(const Element& element, std::vector<DrawItem>& items);
    QString elementText(const Element& element);
    const QFont& font(const Font& font);

    void placeBlock(Block& block, bool keepTogether, bool keepWithNext);
    void placeBand(Prepared& prepared);
    // Places page header, title or column header where the page stands; true when anything printed.
    bool placePageBands(const Band& band);
    void putOnPage(Prepared& prepared, double y);
    void newPage();
    void finishPage(bool last);
    double remaining() const { return m_bottom - m_y; }
    static double totalHeight(const Block& block);
    void resolvePageNumbers();

    const Report& m_report;
    Document m_document;
    PrintContext m_context;
    TextMeasure m_measure;
    QRectF m_content;
    double m_y = 0.0;
    double m_bottom = 0.0;
    bool m_pageHasBody = false;
    bool m_newPagePending = false;
    Block m_pending; // keep-with-next bands waiting for what follows them
    std::vector<Element> m_scratch;
    std::vector<std::pair<Font, QFont>> m_fonts;
    std::vector<int> m_groupColumns;
};

} // namespace printing
