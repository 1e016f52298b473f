#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// The errors found in one content file, each line "<file>: <field path>: <message>".
// Loading goes on after an error so that one pass reports everything wrong with a file.
class ContentErrors {
 public:
  explicit ContentErrors(std::string file = {}) : file_(std::move(file)) {}

  const std::string& file() const { return file_; }

  // An error at a full path from the top of the file ("records[2].LIST_PRICE[3]").
  void AddAt(std::string_view path, std::string_view message);
  // An error at a field of the record being validated ("points"), or at the record
  // itself (""): what a record's Validate uses, since it does not know where it sits.
  void Add(std::string_view field, std::string_view message) {
    AddAt(Field(record_, field), message);
  }

  bool empty() const { return lines_.empty(); }
  size_t size() const { return lines_.size(); }
  const std::vector<std::string>& lines() const { return lines_; }

  // Path of the record being validated, while a RecordScope is open.
  const std::string& record() const { return record_; }
  class RecordScope {
   public:
    RecordScope(ContentErrors& e, std::string path) : e_(e), saved_(std::move(e.record_)) {
      e_.record_ = std::move(path);
    }
    ~RecordScope() { e_.record_ = std::move(saved_); }
    RecordScope(const RecordScope&) = delete;
    RecordScope& operator=(const RecordScope&) = delete;

   private:
    ContentErrors& e_;
    std::string saved_;
  };

  // Path building: Field("roads[1]", "points") is "roads[1].points", Index("roads", 1)
  // is "roads[1]".
  static std::string Field(std::string_view path, std::string_view name);
  static std::string Index(std::string_view path, size_t index);

 private:
  std::string file_;
  std::string record_;
  std::vector<std::string> lines_;
};

}  // namespace eng
