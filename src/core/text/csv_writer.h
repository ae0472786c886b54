#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace varelon {

class CSV;

/// Collects rows of cells and writes them as comma-separated text, all as wide as the widest.
class CSVWriter {
public:
    CSVWriter() = default;
    /// Starts with the lines that the table was read from.
    explicit CSVWriter(const CSV& table);

    void AppendRowData(std::vector<std::string> cells);
    void AppendBlankRow();

    std::string WriteToString() const;
    void WriteToFile(const std::filesystem::path& path) const;

private:
    std::vector<std::vector<std::string>> csvData;
};

} // namespace varelon
