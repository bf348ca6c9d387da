// SPDX-License-Identifier: GPL-3.0-or-later
#include "print_layout.h"

#include <algorithm>
#include <optional>

namespace lumetra {
namespace {

bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}

// The field after `k` that holds text, or row.size().
std::size_t NextText(const PrintRow& row, std::size_t k) {
    std::size_t next = k + 1;
    while (next < row.size() && IsBlank(row[next])) ++next;
    return next;
}

class PageBuilder {
public:
    PageBuilder(const PrintDocument& doc, const PrintMetrics& metrics, double pageHeight)
        : doc_(doc),
          metrics_(metrics),
          lefts_(PrintColumnLefts(metrics)),
          lineHeight_(metrics.lineHeight),
          pitch_(1.1 * metrics.lineHeight),
          lastTop_(pageHeight - 1.1 * metrics.lineHeight),
          blank_(metrics.textWidth ? metrics.textWidth(" ") : 0) {}

    std::vector<PrintPage> build() {
        startPage();
        for (const PrintBlock& block : doc_.blocks) {
            if (block.unbroken) {
                placeUnbroken(block, SpecialBlockColumnLefts(block, metrics_));
            } else {
                placeRegular(block);
            }
        }
        return std::move(pages_);
    }

private:
    // Whether `count` rows starting at the current position all stay above the limit.
    bool fits(std::size_t count) const {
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

    void place(const PrintRow& row, const std::vector<double>& lefts) {
        PrintPage& page = pages_.back();
        const std::size_t last = lefts.size() - 1;
        std::optional<double> previousEnd;
        for (std::size_t k = 0; k < row.size(); ++k) {
            if (IsBlank(row[k])) continue;
            double x = lefts[std::min(k, last)];
            if (previousEnd) x = std::max(x, *previousEnd + blank_);
            page.fields.push_back({x, y_, row[k]});
            if (metrics_.textWidth) previousEnd = x + metrics_.textWidth(row[k]);
        }
        y_ += pitch_;
    }
    void place(const PrintRow& row) { place(row, lefts_); }

    void placeRows(const std::vector<PrintRow>& rows, const std::vector<double>& lefts) {
        for (const PrintRow& row : rows) place(row, lefts);
        pageHasRows_ = true;
    }

    void placeHeader(const PrintBlock& block) {
        for (const PrintRow& row : block.header) place(row);
    }

    void placeUnbroken(const PrintBlock& block, const std::vector<double>& lefts) {
        breakUnlessFits(block.header.size() + block.rows.size());
        for (const PrintRow& row : block.header) place(row, lefts);
        placeRows(block.rows, lefts);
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
            placeRows({row}, lefts_);
        }
        closeSpan(spanTop);
    }

    // Each rule stands a blank's width from the texts on either side.
    void closeSpan(double top) {
        const double bottom = y_ - pitch_ + lineHeight_;
        for (int column : kPrintColumnGroupStarts)
            if (column > 1) pages_.back().separators.push_back({lefts_[column - 1] - blank_, top, bottom});
    }

    const PrintDocument& doc_;
    const PrintMetrics& metrics_;
    std::vector<double> lefts_;
    double lineHeight_;
    double pitch_;
    double lastTop_;
    double blank_;
    std::vector<PrintPage> pages_;
    double y_ = 0;
    bool pageHasRows_ = false;
};

}  // namespace

namespace {

std::vector<double> SampleLefts(const PrintMetrics& metrics) {
    std::vector<double> lefts{0};
    for (double width : metrics.columnWidths) lefts.push_back(lefts.back() + width);
    return lefts;
}

// The sample columns, each widened until every text of `rows`, running across the empty
// columns after it, ends a blank's width before the next text starts; a column that starts a
// group of the regular table leaves a further blank for the rule before it.
std::vector<double> WidenedLefts(const std::vector<const PrintRow*>& rows, const PrintMetrics& metrics,
                                 bool ruled) {
    std::vector<double> lefts = SampleLefts(metrics);
    if (!metrics.textWidth) return lefts;
    const double blank = metrics.textWidth(" ");
    // Left to right, so every text before column j has its place when j's edge is decided.
    for (std::size_t j = 1; j < lefts.size(); ++j) {
        double left = lefts[j - 1] + metrics.columnWidths[j - 1];
        for (const PrintRow* row : rows)
            for (std::size_t k = 0; k < j && j < row->size(); ++k)
                if (!IsBlank((*row)[k]) && NextText(*row, k) == j)
                    left = std::max(left, lefts[k] + metrics.textWidth((*row)[k]) + blank);
        if (ruled && std::ranges::find(kPrintColumnGroupStarts, int(j) + 1) != kPrintColumnGroupStarts.end())
            left += blank;
        lefts[j] = left;
    }
    return lefts;
}

}  // namespace

double PrintTableWidth(const PrintMetrics& metrics) { return PrintColumnLefts(metrics).back(); }

std::vector<double> PrintColumnLefts(const PrintMetrics& metrics) {
    const std::vector<PrintRow> header = RegularPrintHeader();
    std::vector<const PrintRow*> rows;
    for (const PrintRow& row : header) rows.push_back(&row);
    return WidenedLefts(rows, metrics, true);
}

std::vector<double> SpecialBlockColumnLefts(const PrintBlock& block, const PrintMetrics& metrics) {
    std::vector<const PrintRow*> rows;
    for (const auto* part : {&block.header, &block.rows})
        for (const PrintRow& row : *part) rows.push_back(&row);
    return WidenedLefts(rows, metrics, false);
}

std::vector<PrintPage> LayOutPrintPages(const PrintDocument& doc, const PrintMetrics& metrics,
                                        double pageHeight) {
    return PageBuilder(doc, metrics, pageHeight).build();
}

}  // namespace lumetra
