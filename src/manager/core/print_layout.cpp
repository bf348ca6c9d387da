/*
 * Lays a print document out on pages: rows stand 1.1 line heights apart, and each field runs from
 * its column's left edge to the next text or the page width. PageBuilder walks the blocks once,
 * opening a page when the next rows would pass the last allowed top; every page starts with the
 * title, and a regular block repeats its header after a break and gets separators between its
 * column groups, one span per page.
 */
#include "print_layout.h"

#include <algorithm>
#include <numeric>

namespace lumetra {
namespace {

bool IsBlank(const std::string& text) {
    // An empty string counts as blank as well.
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}

class PageBuilder {
public:
    PageBuilder(const PrintDocument& doc, const PrintMetrics& metrics, const PrintPageArea& area)
        : doc_(doc),
          lefts_(PrintColumnLefts(metrics)),
          lineHeight_(metrics.lineHeight),
          pitch_(1.1 * metrics.lineHeight),
          lastTop_(area.height - 1.1 * metrics.lineHeight),
          pageWidth_(area.width) {}

    std::vector<PrintPage> build() {
        startPage();
        for (const PrintBlock& block : doc_.blocks)
            block.unbroken ? placeUnbroken(block) : placeRegular(block);
        return std::move(pages_);
    }

private:
    // Whether `count` rows starting at the current position all stay above the limit.
    bool fits(std::size_t count) const {
        // With pitch 11 and lastTop_ 100, three rows from y 70 start at 70, 81 and 92 and fit;
        // from y 80 the third would start at 102.
        return y_ + static_cast<double>(count - 1) * pitch_ <= lastTop_;
    }
    // A page that holds nothing but its title and repeated header takes what comes,
    // however tall, so that a tiny page still makes progress.
    void breakUnlessFits(std::size_t count) {
        if (!fits(count) && pageHasRows_) startPage();
    }

    void startPage() {
        pages_.emplace_back();
        y_ = 0;
        pageHasRows_ = false;
        place(doc_.title);
    }

    void place(const PrintRow& row) {
        PrintPage& page = pages_.back();
        const std::size_t last = lefts_.size() - 1;
        for (std::size_t k = 0; k < row.size(); ++k) {
            if (IsBlank(row[k])) continue;
            std::size_t next = k + 1;
            while (next < row.size() && IsBlank(row[next])) ++next;
            const double x = lefts_[std::min(k, last)];
            // Blank fields are skipped and the text runs over them: texts only in columns 0 and 3
            // give the first field lefts[0] to lefts[3]; columns past the last edge use that edge.
            const double right = next < row.size() ? lefts_[std::min(next, last)] : pageWidth_;
            page.fields.push_back({x, y_, std::max(0.0, right - x), row[k]});
        }
        y_ += pitch_;
    }

    void placeRows(const std::vector<PrintRow>& rows) {
        for (const PrintRow& row : rows) place(row);
        // Only real rows mark a page as used, never the title or a header.
        pageHasRows_ = true;
    }

    void placeHeader(const PrintBlock& block) {
        for (const PrintRow& row : block.header) place(row);
    }

    void placeUnbroken(const PrintBlock& block) {
        breakUnlessFits(block.header.size() + block.rows.size());
        placeHeader(block);
        placeRows(block.rows);
    }

    // The header never stands alone at the bottom of a page; the separators run from the
    // header's top to the last row on each page.
    void placeRegular(const PrintBlock& block) {
        breakUnlessFits(block.header.size() + 1);
        double spanTop = y_;
        placeHeader(block);
        for (const PrintRow& row : block.rows) {
            if (!fits(1) && pageHasRows_) {
                closeSpan(spanTop);
                startPage();
                spanTop = y_;
                placeHeader(block);
            }
            placeRows({row});
        }
        closeSpan(spanTop);
    }

    void closeSpan(double top) {
        // y_ is already one pitch past the last row's top, so the rule ends at that row's bottom.
        const double bottom = y_ - pitch_ + lineHeight_;
        for (int column : kPrintColumnGroupStarts)
            if (column > 1) pages_.back().separators.push_back({lefts_[column - 1], top, bottom});
    }

    const PrintDocument& doc_;
    std::vector<double> lefts_;
    double lineHeight_;
    double pitch_;
    double lastTop_;
    double pageWidth_;
    std::vector<PrintPage> pages_;
    double y_ = 0;
    bool pageHasRows_ = false;
};

}  // namespace

double PrintTableWidth(const PrintMetrics& metrics) {
    return std::accumulate(metrics.columnWidths.begin(), metrics.columnWidths.end(), 0.0);
}

std::vector<double> PrintColumnLefts(const PrintMetrics& metrics) {
    std::vector<double> lefts{0};
    for (double width : metrics.columnWidths) lefts.push_back(lefts.back() + width);
    return lefts;
}

std::vector<PrintPage> LayOutPrintPages(const PrintDocument& doc, const PrintMetrics& metrics,
                                        const PrintPageArea& area) {
    return PageBuilder(doc, metrics, area).build();
}

}  // namespace lumetra
