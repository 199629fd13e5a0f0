#ifndef QBX_TEST_DATA_RULES_H_INCLUDED
#define QBX_TEST_DATA_RULES_H_INCLUDED

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace qbxlayout
{

//! One build step of a ninja tree, as `ninja -t query` gives it.
struct NinjaEdge
{
    std::string rule;
    //! The explicit and the implicit inputs: a change to one reruns the step.
    std::vector<std::string> inputs;
};

//! The steps of a configured ninja tree (build-dir relative paths, or
//! absolute ones for files outside it), read on demand.
class NinjaGraph
{
public:
    NinjaGraph(std::string ninja, std::filesystem::path buildDir);

    //! The step that makes the path, or null for a source (or an unknown
    //! path, with error() set).
    const NinjaEdge* edge(const std::string& path);
    //! Reads the steps of many paths in one run of ninja.
    void load(const std::vector<std::string>& paths);
    //! Whether a change to `to` reruns the step of `from`: `to` is among the
    //! inputs of its inputs, order-only ones left out.
    bool dependsOn(const std::string& from, const std::string& to);
    //! The command of the step that makes the path (`ninja -t commands -s`),
    //! empty with error() set when there is none.
    std::string command(const std::string& path);
    const std::string& error() const { return m_error; }

private:
    std::string m_ninja;
    std::filesystem::path m_dir;
    std::map<std::string, NinjaEdge> m_edges;
    std::map<std::string, bool> m_known;
    std::string m_error;
};

//! The data set's rules: every file the target qbx_data makes, with its
//! step's inputs, and the stamps of the tools' programs (data-tools/) with
//! the program each one reads.
struct DataRules
{
    std::map<std::string, std::vector<std::string>> outputs;
    std::map<std::string, std::string> stamps;
};
DataRules readDataRules(NinjaGraph& graph);

//! One line for each input of a data rule that is no description, script or
//! other file outside the build tree and the code, no file of the data set
//! and no tool's stamp: a program, a library, an object or a code file of
//! the source tree, which a relink or a rebuild for an unrelated change would
//! make newer and so rerun the rule.
std::vector<std::string> checkDataRuleInputs(const DataRules& rules, const std::filesystem::path& sourceDir);

//! One line for each archive member that a program holds (one of the strong
//! symbols the member defines, by nm, is defined in the program): a change to
//! that member's code changes the program.
std::vector<std::string> checkProgramsHoldNone(const std::string& nm, const std::vector<std::string>& programs,
                                               const std::vector<std::string>& archives);

} // namespace qbxlayout

#endif
