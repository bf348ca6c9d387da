// SPDX-License-Identifier: GPL-3.0-or-later
#include "csv_text.h"

#include "exchange_error.h"

namespace lumetra {
namespace {

std::string Place(int line, std::size_t column) {
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Reads the text in one pass. The cursor at_ is shared by rows, row, field and quoted. line_
// counts every line break, including those inside quoted fields, so each row keeps the line it
// starts on.
class CsvReader {
public:
    CsvReader(std::string_view text, const CsvLimits& limits) : text_(text), limits_(limits) {}

    // An empty text gives no rows. A text that ends with a line break gives no empty last row,
    // because the loop stops once the cursor reaches the end.
    std::vector<CsvRow> rows() {
        std::vector<CsvRow> out;
        while (at_ < text_.size()) {
            // The limit is checked before each new row, so exactly limits_.rows rows pass and the
            // next one throws.
            if (out.size() == limits_.rows)
                throw ExchangeError("line " + std::to_string(line_),
                                    "more than " + std::to_string(limits_.rows) + " rows");
            out.push_back(row());
        }
        return out;
    }

private:
    // Reads fields up to a line break or the end of the text, and leaves at_ just past the break.
    // An empty line yields a row with one empty field.
    CsvRow row() {
        CsvRow r;
        r.line = line_;
        for (;;) {
            if (r.fields.size() == limits_.fieldsPerRow)
                throw ExchangeError(
                    Place(r.line, r.fields.size() + 1),
                    "more than " + std::to_string(limits_.fieldsPerRow) + " fields");
            r.fields.push_back(field(r.fields.size() + 1));
            if (at_ == text_.size()) return r;
            // Here c is a comma or the first character of a line break. Anything else that follows
            // a field is treated as a break.
            const char c = text_[at_++];
            if (c == ',') continue;
            // The field ended at a line break.
            if (c == '\r' && at_ < text_.size() && text_[at_] == '\n') ++at_;
            ++line_;
            return r;
        }
    }

    // The size limit counts characters after unescaping, so a doubled quote counts once.
    void add(std::string& field, char c, std::size_t column) {
        if (field.size() == limits_.fieldSize)
            throw ExchangeError(
                Place(line_, column),
                "a field longer than " + std::to_string(limits_.fieldSize) + " characters");
        field += c;
    }

    // An unquoted field ends at a comma or an LF. A CR ends it only before an LF or at the end of
    // the text; a lone CR elsewhere stays in the field as data.
    std::string field(std::size_t column) {
        std::string out;
        // Only a quote as the very first character opens a quoted field. A blank followed by a
        // quote throws below.
        if (at_ < text_.size() && text_[at_] == '"') return quoted(column);
        while (at_ < text_.size()) {
            const char c = text_[at_];
            if (c == ',' || c == '\n' ||
                (c == '\r' && at_ + 1 < text_.size() && text_[at_ + 1] == '\n') ||
                (c == '\r' && at_ + 1 == text_.size()))
                break;
            if (c == '"')
                throw ExchangeError(Place(line_, column),
                                    "a quote inside a field that does not start with one");
            add(out, c, column);
            ++at_;
        }
        return out;
    }

    std::string quoted(std::size_t column) {
        // line_ advances over line breaks inside the quotes, so a missing closing quote is
        // reported on the line where the field began.
        const int startLine = line_;
        std::string out;
        ++at_;
        for (;;) {
            if (at_ == text_.size())
                throw ExchangeError(Place(startLine, column),
                                    "a quoted field without its closing quote");
            const char c = text_[at_++];
            if (c == '"') {
                if (at_ < text_.size() && text_[at_] == '"') {
                    add(out, '"', column);
                    ++at_;
                    continue;
                }
                // After the closing quote only a comma, a line break or the end of the text may
                // follow; for example, "ab"c throws.
                if (at_ < text_.size() && text_[at_] != ',' && text_[at_] != '\r' &&
                    text_[at_] != '\n')
                    throw ExchangeError(Place(line_, column),
                                        "a comma or the end of the line after the closing quote");
                return out;
            }
            // Counting the LF keeps the line numbers of later rows right. A CR LF inside quotes is
            // counted once, at its LF.
            if (c == '\n') ++line_;
            add(out, c, column);
        }
    }

    std::string_view text_;
    CsvLimits limits_;
    std::size_t at_ = 0;
    int line_ = 1;
};

// An empty field is written bare. A blank at either end, or any comma, quote, CR or LF, makes the
// field quoted.
bool NeedsQuotes(const std::string& field) {
    if (field.empty()) return false;
    if (field.front() == ' ' || field.back() == ' ') return true;
    return field.find_first_of(",\"\r\n") != std::string::npos;
}

}  // namespace

std::vector<CsvRow> ReadCsv(std::string_view text, const CsvLimits& limits) {
    return CsvReader(text, limits).rows();
}

std::string CsvLine(const std::vector<std::string>& fields) {
    std::string out;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i) out += ',';
        if (!NeedsQuotes(fields[i])) {
            out += fields[i];
            continue;
        }
        out += '"';
        for (char c : fields[i]) {
            // Each quote is doubled, so a"b is written as "a""b".
            if (c == '"') out += '"';
            out += c;
        }
        out += '"';
    }
    // Every line ends with CR LF, so ReadCsv finds no empty last row in lines that are joined
    // together.
    return out + "\r\n";
}

}  // namespace lumetra
