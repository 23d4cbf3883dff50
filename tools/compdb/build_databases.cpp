#include "tools/compdb/build_databases.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>
#include <stdexcept>

#include "model/component_db.h"
#include "model/text_util.h"
#include "tools/compdb/csv.h"

namespace caldon::compdb {

namespace {

struct Material {
  std::string nameNl, nameEn, descrNl, descrEn;
  ComponentRow row; // derived values, colour, pattern and begin temperature
};

std::runtime_error Fault(const CsvTable &t, const CsvRow &r, const std::string &what) {
  return std::runtime_error(t.path + ":" + std::to_string(r.line) + ": " + what);
}

void ReadNames(const CsvTable &t, const CsvRow &r, Material &m) {
  m.nameNl = r.Text("name_nl");
  m.nameEn = r.Text("name_en");
  m.descrNl = r.Text("descr_nl");
  m.descrEn = r.Text("descr_en");
  const int color = static_cast<int>(r.Number("color"));
  if (color < 1 || color > 15) throw Fault(t, r, "colour code outside 1..15");
  m.row.color = color;
  m.row.patroon = static_cast<int>(r.Number("pattern"));
  m.row.begintemp = r.Number("begin_temp");
  if (r.Text("source").empty()) throw Fault(t, r, "no source given");
}

Gab FindGab(const std::map<std::string, Gab> &gabs, const CsvTable &t, const CsvRow &r) {
  const auto it = gabs.find(r.Text("sorption"));
  if (it == gabs.end()) throw Fault(t, r, "unknown sorption group '" + r.Text("sorption") + "'");
  return it->second;
}

double FreezingPoint(const CsvTable &t, const CsvRow &r, double waterFraction) {
  const std::string &f = r.Text("freezing");
  if (f == "meat") return ChangTaoFreezingPoint(FreezingCorrelation::Meat, waterFraction);
  if (f == "fruitveg")
    return ChangTaoFreezingPoint(FreezingCorrelation::FruitVegetable, waterFraction);
  if (f == "juice") return ChangTaoFreezingPoint(FreezingCorrelation::Juice, waterFraction);
  const double v = r.Number("freezing");
  if (!(v < 0)) throw Fault(t, r, "freezing point not below 0 degC");
  return v;
}

void Add(std::map<std::string, Material> &materials, const CsvTable &t, const CsvRow &r,
         Material m) {
  const std::string &id = r.Text("id");
  if (id.empty() || !materials.emplace(id, std::move(m)).second)
    throw Fault(t, r, "material id empty or used twice: '" + id + "'");
}

void ReadComposed(const std::string &dir, const std::map<std::string, Gab> &gabs,
                  std::map<std::string, Material> &materials) {
  const CsvTable t = ReadCsv(dir + "/compositions.csv");
  for (const auto &r : t.rows) {
    try {
      Material m;
      ReadNames(t, r, m);
      ComposedInput in;
      in.composition = FromTablePercentages(r.Number("water"), r.Number("protein"), r.Number("fat"),
                                            r.Number("carb"), r.Number("fibre"), r.Number("ash"));
      in.air = r.NumberOr("air", 0);
      in.bulkDensity = r.NumberOr("bulk", 0);
      in.freezingPoint = FreezingPoint(t, r, in.composition.water);
      if (!(in.freezingPoint < 0))
        throw Fault(t, r, "correlation gives a freezing point not below 0 degC");
      in.sorption = FindGab(gabs, t, r);
      in.diffusivity = r.Number("diffusivity");
      DeriveComposed(in, m.row);
      Add(materials, t, r, std::move(m));
    } catch (const std::invalid_argument &e) {
      throw Fault(t, r, e.what());
    }
  }
}

void ReadSolids(const std::string &dir, std::map<std::string, Material> &materials) {
  const CsvTable t = ReadCsv(dir + "/solids.csv");
  for (const auto &r : t.rows) {
    Material m;
    ReadNames(t, r, m);
    SolidInput in;
    in.density = r.Number("density");
    in.specificHeat = r.Number("cp");
    in.conductivity = r.Number("k");
    in.resistance = r.Number("mu");
    DeriveSolid(in, m.row);
    Add(materials, t, r, std::move(m));
  }
}

void ReadSoils(const std::string &dir, const std::map<std::string, Gab> &gabs,
               std::map<std::string, Material> &materials) {
  const CsvTable t = ReadCsv(dir + "/soils.csv");
  for (const auto &r : t.rows) {
    try {
      Material m;
      ReadNames(t, r, m);
      SoilInput in;
      in.quartz = r.Number("quartz");
      in.minerals = r.Number("minerals");
      in.organic = r.Number("organic");
      in.porosity = r.Number("porosity");
      in.theta = r.Number("theta");
      const std::string &texture = r.Text("texture");
      in.texture = texture == "coarse" ? SoilTexture::Coarse
                   : texture == "fine" ? SoilTexture::Fine
                   : texture == "organic"
                       ? SoilTexture::Organic
                       : throw Fault(t, r, "texture must be coarse, fine or organic");
      in.freezingPoint = r.Number("freezing");
      if (!(in.freezingPoint < 0)) throw Fault(t, r, "freezing point not below 0 degC");
      in.sorption = FindGab(gabs, t, r);
      in.diffusivity = r.Number("diffusivity");
      DeriveSoil(in, m.row);
      Add(materials, t, r, std::move(m));
    } catch (const std::invalid_argument &e) {
      throw Fault(t, r, e.what());
    }
  }
}

// Names must fit the product's fields and hold no comma (the product file's separator).
void CheckText(const CsvTable &t, const CsvRow &r, const std::string &text, std::size_t width,
               const char *what) {
  if (text.empty() || Utf8Length(text) > width || text.find(',') != std::string::npos)
    throw Fault(t, r,
                std::string(what) + " empty, longer than " + std::to_string(width) +
                    " characters or holding a comma: '" + text + "'");
}

} // namespace

std::map<std::string, std::vector<ComponentRow>> BuildDatabases(const std::string &dir) {
  std::map<std::string, Gab> gabs;
  const CsvTable st = ReadCsv(dir + "/sorption.csv");
  for (const auto &r : st.rows)
    gabs[r.Text("group")] = Gab{r.Number("xm"), r.Number("c"), r.Number("k")};

  std::map<std::string, Material> materials;
  ReadComposed(dir, gabs, materials);
  ReadSolids(dir, materials);
  ReadSoils(dir, gabs, materials);

  std::map<std::string, std::vector<ComponentRow>> databases;
  std::map<std::string, std::set<int>> codes;
  const CsvTable dt = ReadCsv(dir + "/databases.csv");
  for (const auto &r : dt.rows) {
    const std::string &db = r.Text("database");
    const auto it = materials.find(r.Text("material"));
    if (it == materials.end()) throw Fault(dt, r, "unknown material '" + r.Text("material") + "'");
    const Material &m = it->second;
    ComponentRow row = m.row;
    row.code = static_cast<int>(r.Number("code"));
    if (row.code < 1 || row.code > 32767 || !codes[db].insert(row.code).second)
      throw Fault(dt, r, "code out of range or used twice in " + db);
    row.begintemp = r.NumberOr("begin_temp", row.begintemp);
    const bool english = db.size() > 2 && db.substr(db.size() - 2) == "UK";
    const bool bothLanguages =
        db.rfind("MOP", 0) == 0 || db.rfind("VELNA", 0) == 0 || db.rfind("KIMRA", 0) == 0;
    row.shortName = english ? m.nameEn : m.nameNl;
    row.description = english ? m.descrEn : m.descrNl;
    // A database used in every language describes each row in Dutch with the English name
    // (unless the Dutch text holds it already).
    const std::string withEnglish = m.descrNl + " (" + m.nameEn + ")";
    if (bothLanguages && Utf8Length(withEnglish) <= 81 &&
        ToLowerAscii(m.descrNl).find(ToLowerAscii(m.nameEn)) == std::string::npos)
      row.description = withEnglish;
    CheckText(dt, r, row.shortName, 21, "name");
    CheckText(dt, r, row.description, 81, "description");
    databases[db].push_back(row);
  }
  for (auto &[db, rows] : databases)
    std::sort(rows.begin(), rows.end(),
              [](const ComponentRow &a, const ComponentRow &b) { return a.code < b.code; });
  return databases;
}

namespace {
struct DbCloser {
  void operator()(sqlite3 *db) const { sqlite3_close(db); }
};
void Check(sqlite3 *db, int rc, const std::string &what) {
  if (rc != SQLITE_OK && rc != SQLITE_DONE)
    throw std::runtime_error(what + ": " + sqlite3_errmsg(db));
}
} // namespace

void WriteDatabase(const std::string &path, const std::vector<ComponentRow> &rows) {
  const std::string temp = path + ".new";
  std::filesystem::remove(temp);
  sqlite3 *raw = nullptr;
  if (sqlite3_open(temp.c_str(), &raw) != SQLITE_OK) {
    sqlite3_close(raw);
    throw std::runtime_error(temp + ": cannot be created");
  }
  std::unique_ptr<sqlite3, DbCloser> db(raw);
  Check(raw, sqlite3_exec(raw, ComponentTableSql().c_str(), nullptr, nullptr, nullptr), temp);
  Check(raw, sqlite3_exec(raw, "BEGIN", nullptr, nullptr, nullptr), temp);
  std::string sql = "INSERT INTO Component VALUES (";
  for (int i = 0; i < kComponentColumnCount; ++i) sql += i ? ",?" : "?";
  sql += ")";
  sqlite3_stmt *stmt = nullptr;
  Check(raw, sqlite3_prepare_v2(raw, sql.c_str(), -1, &stmt, nullptr), temp);
  for (const ComponentRow &r : rows) {
    int i = 1;
    auto num = [&](double v) { sqlite3_bind_double(stmt, i++, v); };
    auto integer = [&](int v) { sqlite3_bind_int(stmt, i++, v); };
    auto text = [&](const std::string &v) {
      sqlite3_bind_text(stmt, i++, v.c_str(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    };
    // Column order of the table: see kComponentColumns.
    integer(r.code);
    text(r.shortName);
    text(r.description);
    integer(r.color);
    num(r.soortgew);
    num(r.watergeh);
    num(r.porositeit);
    num(r.soortwdrst);
    num(r.wrmgeldrst);
    num(r.initvrpunt);
    num(r.krwatergeh);
    num(r.vverefcoef);
    num(r.thtrnscoef);
    num(r.factor1);
    num(r.difwstcoef);
    text(r.sorptieX);
    num(r.tortuosit);
    text(r.sorptieY);
    num(r.ruwhlengte);
    num(r.begintemp);
    integer(r.patroon);
    num(r.gebwatgeh);
    num(r.reserve1);
    num(r.reserve2);
    num(r.reserve3);
    const int rc = sqlite3_step(stmt);
    if (rc != SQLITE_DONE) {
      sqlite3_finalize(stmt);
      throw std::runtime_error(temp + ": " + sqlite3_errmsg(raw));
    }
    sqlite3_reset(stmt);
  }
  sqlite3_finalize(stmt);
  Check(raw, sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr), temp);
  db.reset();
  std::filesystem::rename(temp, path);
}

} // namespace caldon::compdb
