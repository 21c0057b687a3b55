/*
 * Lays out a report into pages in one pass. run() walks the detail rows, finds group breaks by
 * comparing each grouping column with the previous row, and prints footers, headers and the detail
 * band in that order. Each band is first prepared: its conditions and hooks run, and its elements
 * become draw items relative to the band, with any text stretch measured. The band is then placed;
 * keep-with-next bands wait in m_pending and join the next block, which is then kept together.
 * newPage() and finishPage() put the page bands around the body, and page numbers are filled in
 * only after the last page exists.
 */
#include "printing/LayoutEngine.h"

#include "printing/Band.h"
#include "printing/BandPrint.h"
#include "printing/FontMap.h"
#include "printing/Report.h"

#include <algorithm>
#include <iterator>

namespace printing {

namespace {

// Below a thousandth of a millimetre two lengths count as equal, so that
// rounding never sends a band that fits exactly to the next page.
constexpr double kEpsilon = 0.001;

} // namespace

LayoutEngine::LayoutEngine(const Report& report)
    : m_report(report)
    , m_document(report.page(), report.title())
    , m_context(report)
    , m_content(report.page().contentRect())
{
}

Document LayoutEngine::run()
{
    FontMap::install();
    resolveGroups();

    const DataTable& rows = m_report.detail();
    const int rowCount = rows.rowCount();
    const int levels = int(m_groupColumns.size());
    m_context.m_groupNumbers.assign(levels, 0);
    // Page bands on the first page see row 0 as the next row to print, or -1 when the table is
    // empty.
    m_context.m_row = rowCount > 0 ? 0 : -1;

    // The first page opens before any row, so the page header, title and column header print even
    // for an empty report.
    newPage();
    for (int r = 0; r < rowCount; ++r) {
        // level is the outermost grouping level whose value changed, and levels means no break;
        // row 0 counts as a break at level 0, so every header prints. Example: groups on A and B,
        // rows (1,x) then (1,y): A is equal and B differs, so level is 1 and only B's footer and
        // header print.
        int level = r == 0 ? 0 : levels;
        for (int l = 0; r > 0 && l < levels; ++l) {
            const int c = m_groupColumns[l];
            // A column of -1 (unknown group field) never causes a break.
            if (c >= 0 && rows.text(r, c) != rows.text(r - 1, c)) {
                level = l;
                break;
            }
        }
        if (r > 0 && level < levels) {
            // Footers print with the context on the closing group's last row, so their fields and
            // conditions read that group's values.
            m_context.m_row = r - 1;
            printGroupFooters(level);
        }
        m_context.m_row = r;
        if (level < levels) {
            if (r > 0)
                ++m_context.m_groupNumbers[level];
            std::fill(m_context.m_groupNumbers.begin() + level + 1, m_context.m_groupNumbers.end(), 0);
            m_context.m_rowInGroup = 0;
            printGroupHeaders(level);
        } else if (r > 0) {
            // Without a break the row is the next one in its innermost group. With no groups every
            // row after the first lands here, so rowInGroup counts through the whole table.
            ++m_context.m_rowInGroup;
        }
        printBand(m_report.band(BandKind::Detail));
    }
    if (rowCount > 0)
        printGroupFooters(0);
    printBand(m_report.band(BandKind::Summary));
    printBand(m_report.band(BandKind::ReportEnd));
    // Keep-with-next bands that nothing followed are flushed by placing an empty block that is not
    // itself kept with the next one.
    if (!m_pending.empty()) {
        Block rest;
        placeBlock(rest, false, false);
    }
    // The last page's footer goes through finishPage(true), so printOnLastPage applies to it.
    finishPage(true);
    // Page-number texts can only be completed now, once the page count is known.
    resolvePageNumbers();
    return std::move(m_document);
}

void LayoutEngine::resolveGroups()
{
    for (const auto& group : m_report.groups()) {
        const int c = m_report.detail().column(group->field());
        if (c < 0)
            m_document.addWarning(QStringLiteral("unknown group field '%1'").arg(group->field()));
        // An unknown field still adds its -1, so column indices stay aligned with
        // m_report.groups().
        m_groupColumns.push_back(c);
    }
}

void LayoutEngine::printGroupHeaders(int fromLevel)
{
    // Headers print from the changed level inwards.
    for (int l = fromLevel; l < int(m_groupColumns.size()); ++l)
        printBand(m_report.groups()[l]->header());
}

void LayoutEngine::printGroupFooters(int fromLevel)
{
    // Footers print from the innermost level outwards, down to the changed level.
    for (int l = int(m_groupColumns.size()) - 1; l >= fromLevel; --l)
        printBand(m_report.groups()[l]->footer());
}

void LayoutEngine::printBand(const Band& band)
{
    Block block;
    prepareBlock(band, block);
    // The band's own keep rules govern the whole block, children included.
    placeBlock(block, band.keepTogether(), band.keepWithNext());
}

void LayoutEngine::prepareBlock(const Band& band, Block& block)
{
    Prepared prepared;
    // Depth first: the band comes before its children, and each child's own condition decides
    // whether it appears, independently of the parent.
    if (prepare(band, prepared))
        block.push_back(std::move(prepared));
    for (const auto& child : band.children())
        prepareBlock(*child, block);
}

bool LayoutEngine::prepare(const Band& band, Prepared& out)
{
    if (band.printWhen() && !band.printWhen()(m_context))
        return false;

    double height = band.height();
    QColor background = band.backgroundFunction() ? band.backgroundFunction()(m_context) : band.background();
    bool newPageAfter = band.newPageAfter();
    const std::vector<Element>* elements = &band.elements();
    if (band.beforePrint()) {
        // The hook edits a copy in m_scratch, so the band's elements stay unchanged for its next
        // print.
        m_scratch = band.elements();
        BandPrint print(m_context, m_scratch, height, background, newPageAfter);
        band.beforePrint()(print);
        if (!print.isVisible())
            return false;
        // A hook can't make the height negative.
        height = std::max(0.0, print.height());
        background = print.background();
        newPageAfter = print.newPageAfter();
        elements = &m_scratch;
    }

    out.band = &band;
    out.newPageAfter = newPageAfter;
    out.items.clear();
    // The band fill is the first item, so it paints under everything else; its rect is set below,
    // once the growth is known.
    if (background.isValid()) {
        DrawItem fill;
        fill.kind = DrawItem::Kind::Fill;
        fill.color = background;
        out.items.push_back(std::move(fill));
    }
    std::vector<std::size_t> growing;
    double growth = 0.0;
    for (const Element& e : *elements) {
        if (e.visible)
            growth = std::max(growth, addElement(e, out.items, growing));
    }
    // Growing items take the band's largest text growth. Example: growth 3 mm turns a 40×5 frame
    // into 40×8, while a horizontal line (height 0) at y=5 moves to y=8.
    for (std::size_t i : growing) {
        QRectF& r = out.items[i].rect;
        if (out.items[i].kind == DrawItem::Kind::Line && r.height() == 0.0)
            r.translate(0, growth);
        else
            r.setHeight(r.height() + growth);
    }
    out.height = height + growth;
    if (background.isValid())
        out.items.front().rect = QRectF(0, 0, m_content.width(), out.height);
    // A band is kept only if it has height or draws more than its own background.
    return out.height > 0.0 || out.items.size() > (background.isValid() ? 1u : 0u);
}

double LayoutEngine::addElement(const Element& e, std::vector<DrawItem>& items, std::vector<std::size_t>& growing)
{
    if (e.isText())
        return addText(e, items, growing);
    if (e.kind == ElementKind::Image) {
        addImage(e, items);
        return 0.0;
    }
    DrawItem item;
    // Every element that is neither text nor image becomes a frame or a line.
    item.kind = e.kind == ElementKind::Frame ? DrawItem::Kind::Frame : DrawItem::Kind::Line;
    item.rect = e.rect;
    item.pen = e.pen;
    item.color = e.fill;
    if (e.growWithBand)
        growing.push_back(items.size());
    items.push_back(std::move(item));
    return 0.0;
}

double LayoutEngine::addText(const Element& e, std::vector<DrawItem>& items, std::vector<std::size_t>& growing)
{
    const TextStyle& style = e.style;
    QRectF box = e.rect;
    std::size_t backgroundIndex = items.size();
    if (style.background.isValid()) {
        DrawItem fill;
        fill.kind = DrawItem::Kind::Fill;
        fill.rect = box;
        fill.color = style.background;
        items.push_back(std::move(fill));
    }

    const bool pageNumber = e.kind == ElementKind::PageNumber;
    const QString text = elementText(e);
    // Empty text draws nothing, but its background still follows the band's growth when
    // growWithBand is set.
    if (text.isEmpty()) {
        if (e.growWithBand && style.background.isValid())
            growing.push_back(backgroundIndex);
        return 0.0;
    }

    const QFont& f = font(style.font);
    const double spacing = m_measure.lineSpacing(f);
    // Page-number texts stay one line because their placeholders are replaced later; all other
    // texts are split into lines for the box width.
    const QStringList lines =
        pageNumber ? QStringList{text} : m_measure.lines(text, f, box.width(), style.overflow != Overflow::Clip);
    const double block = spacing * lines.size();

    double growth = 0.0;
    // Only Stretch grows the box. Example: a 4 mm line spacing with 3 lines gives a 12 mm block;
    // in a 5 mm box the growth is 7 mm.
    if (style.overflow == Overflow::Stretch && block > box.height() + kEpsilon) {
        growth = block - box.height();
        box.setHeight(block);
        if (style.background.isValid())
            items[backgroundIndex].rect = box;
    } else if (e.growWithBand) {
        if (style.background.isValid())
            growing.push_back(backgroundIndex);
    }

    double top = box.top();
    if (style.align & Qt::AlignBottom)
        top = box.bottom() - block;
    else if (style.align & Qt::AlignVCenter)
        top = box.top() + (box.height() - block) / 2.0;

    DrawItem item;
    item.kind = DrawItem::Kind::Text;
    item.rect = QRectF(box.left(), top, box.width(), block);
    item.text = lines.join(u'\n');
    item.font = f;
    item.color = style.color;
    item.align = style.align;
    item.lineSpacing = spacing;
    item.pageNumber = pageNumber;

    // Text overflows when it is taller than the box (or than one line, if the box is lower), or,
    // with Clip, when any line is wider than the box. Page numbers always clip because their final
    // text isn't known yet.
    bool overflows = pageNumber || block > std::max(box.height(), spacing) + kEpsilon;
    if (!overflows && style.overflow == Overflow::Clip) {
        for (const QString& line : lines) {
            if (m_measure.width(line, f) > box.width() + kEpsilon) {
                overflows = true;
                break;
            }
        }
    }
    if (overflows) {
        item.clip = true;
        // The clip spans the box horizontally. Vertically it covers the box and at least the first
        // line, so one line in a box lower than a line still shows.
        item.clipRect = QRectF(QPointF(box.left(), std::min(box.top(), top)),
                               QPointF(box.right(), std::max(box.bottom(), top + spacing)));
    }
    items.push_back(std::move(item));
    return growth;
}

void LayoutEngine::addImage(const Element& e, std::vector<DrawItem>& items)
{
    QImage image = e.image;
    // Without an embedded image, the text names one of the report's images.
    if (image.isNull() && !e.text.isEmpty()) {
        image = m_report.image(e.text);
        if (image.isNull())
            m_document.addWarning(QStringLiteral("no report image '%1'").arg(e.text));
    }
    if (image.isNull() || e.rect.isEmpty())
        return;

    // Fitted keeping the aspect ratio: a 200×100 image in a 40×40 rect becomes 40×20, which the
    // alignment below then positions (top-left by default).
    const QSizeF fitted = QSizeF(image.size()).scaled(e.rect.size(), Qt::KeepAspectRatio);
    QRectF r(e.rect.topLeft(), fitted);
    const Qt::Alignment align = e.style.align;
    if (align & Qt::AlignRight)
        r.moveRight(e.rect.right());
    else if (align & Qt::AlignHCenter)
        r.moveLeft(e.rect.left() + (e.rect.width() - fitted.width()) / 2.0);
    if (align & Qt::AlignBottom)
        r.moveBottom(e.rect.bottom());
    else if (align & Qt::AlignVCenter)
        r.moveTop(e.rect.top() + (e.rect.height() - fitted.height()) / 2.0);

    DrawItem item;
    item.kind = DrawItem::Kind::Image;
    item.rect = r;
    item.image = image;
    items.push_back(std::move(item));
}

QString LayoutEngine::elementText(const Element& e)
{
    switch (e.kind) {
    case ElementKind::Label:
    case ElementKind::PageNumber:
        return e.text;
    case ElementKind::Field:
        // An unknown field warns and prints nothing.
        if (m_report.detail().column(e.text) < 0) {
            m_document.addWarning(QStringLiteral("unknown detail field '%1'").arg(e.text));
            return {};
        }
        return m_context.field(e.text);
    case ElementKind::HeaderField:
        if (!m_report.header().contains(e.text))
            m_document.addWarning(QStringLiteral("unknown header field '%1'").arg(e.text));
        return m_report.header().value(e.text);
    case ElementKind::Computed:
        return e.compute ? e.compute(m_context) : QString();
    default:
        return {};
    }
}

const QFont& LayoutEngine::font(const Font& font)
{
    // Each distinct Font is resolved once through FontMap and then found by a linear search.
    for (const auto& [key, value] : m_fonts) {
        if (key == font)
            return value;
    }
    m_fonts.emplace_back(font, FontMap::font(font));
    return m_fonts.back().second;
}

void LayoutEngine::placeBlock(Block& block, bool keepTogether, bool keepWithNext)
{
    if (keepWithNext) {
        std::move(block.begin(), block.end(), std::back_inserter(m_pending));
        return;
    }
    if (!m_pending.empty()) {
        // Waiting bands go first and the whole block is kept together, so a keep-with-next band
        // moves with what follows it.
        block.insert(block.begin(), std::make_move_iterator(m_pending.begin()),
                     std::make_move_iterator(m_pending.end()));
        m_pending.clear();
        keepTogether = true;
    }
    if (block.empty())
        return;
    // The block moves on only from a page that already has body; on an empty page a taller block
    // is placed band by band.
    if (keepTogether && m_pageHasBody && totalHeight(block) > remaining() + kEpsilon)
        newPage();
    for (Prepared& prepared : block)
        placeBand(prepared);
}

void LayoutEngine::placeBand(Prepared& prepared)
{
    const Band& band = *prepared.band;
    // A pending break (from newPageAfter) or newPageBefore opens a page only when the current one
    // has body, so no blank page appears.
    if (m_newPagePending || band.newPageBefore()) {
        m_newPagePending = false;
        if (m_pageHasBody)
            newPage();
    }
    // A band taller than a whole page still goes onto the empty page.
    if (m_pageHasBody && prepared.height > remaining() + kEpsilon)
        newPage();
    double y = m_y;
    if (band.alignToBottom())
        y = std::max(m_y, m_bottom - prepared.height);
    putOnPage(prepared, y);
    m_y = y + prepared.height;
    m_pageHasBody = true;
    if (prepared.newPageAfter)
        m_newPagePending = true;
}

bool LayoutEngine::placePageBands(const Band& band)
{
    Block block;
    prepareBlock(band, block);
    for (Prepared& prepared : block) {
        // Page bands take no fitting check; they just advance m_y.
        putOnPage(prepared, m_y);
        m_y += prepared.height;
    }
    return !block.empty();
}

void LayoutEngine::putOnPage(Prepared& prepared, double y)
{
    std::vector<DrawItem>& page = m_document.pages().back().items;
    for (DrawItem& item : prepared.items) {
        // Converts band-relative coordinates to page coordinates.
        item.rect.translate(m_content.left(), y);
        item.clipRect.translate(m_content.left(), y);
        page.push_back(std::move(item));
    }
    prepared.items.clear();
}

void LayoutEngine::newPage()
{
    // The previous footer goes first because putOnPage writes to the last page in the document,
    // and m_page still names that page.
    if (!m_document.pages().empty())
        finishPage(false);
    m_document.pages().emplace_back();
    m_context.m_page = m_document.pageCount();
    m_y = m_content.top();
    // The body area ends above the page footer band's height.
    m_bottom = m_content.bottom() - m_report.band(BandKind::PageFooter).height();
    m_pageHasBody = false;

    const bool first = m_context.m_page == 1;
    const Band& pageHeader = m_report.band(BandKind::PageHeader);
    // Page 1 gets the page header only when printOnFirstPage is set.
    if (!first || pageHeader.printOnFirstPage())
        placePageBands(pageHeader);
    // The title does not come again, so what follows it may still move to a
    // later page; the repeating page bands alone never make that worthwhile.
    if (first)
        m_pageHasBody = placePageBands(m_report.band(BandKind::Title));
    placePageBands(m_report.band(BandKind::ColumnHeader));
}

void LayoutEngine::finishPage(bool last)
{
    const Band& footer = m_report.band(BandKind::PageFooter);
    // A one-page report is both first and last page, so either flag can suppress its footer.
    if ((m_context.m_page == 1 && !footer.printOnFirstPage()) || (last && !footer.printOnLastPage()))
        return;
    Block block;
    prepareBlock(footer, block);
    // The footer bands end exactly at the content bottom, wherever the body stopped.
    double y = m_content.bottom() - totalHeight(block);
    for (Prepared& prepared : block) {
        putOnPage(prepared, y);
        y += prepared.height;
    }
}

void LayoutEngine::resolvePageNumbers()
{
    const QString count = QString::number(m_document.pageCount());
    int number = 0;
    for (Page& page : m_document.pages()) {
        const QString current = QString::number(++number);
        for (DrawItem& item : page.items) {
            if (item.pageNumber) {
                // %1 becomes the page number and %2 the page count ("%1/%2" on page 2 of 5 gives
                // "2/5"), and the flag is cleared.
                item.text.replace(QLatin1String("%1"), current).replace(QLatin1String("%2"), count);
                item.pageNumber = false;
            }
        }
    }
}

double LayoutEngine::totalHeight(const Block& block)
{
    double total = 0.0;
    for (const Prepared& prepared : block)
        total += prepared.height;
    return total;
}

} // namespace printing
