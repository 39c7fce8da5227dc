// The summary's table, printed in Markdown so that it can go into docs/performance.md
// as it stands.
#ifndef BENCH_SUMMARY_FIGURE_TABLE_H
#define BENCH_SUMMARY_FIGURE_TABLE_H

#include <ostream>
#include <string>
#include <vector>

class FigureTable {
public:
    struct Row {
        std::string figure;
        std::string value;
        std::string goal;
        std::string ratio;  // what the goal is about, where it is a ratio
        std::string met;    // "yes", "NO", or empty where there is no goal
    };

    void add(Row row) { rows_.push_back(std::move(row)); }
    void print(std::ostream& out) const;

private:
    std::vector<Row> rows_;
};

#endif
