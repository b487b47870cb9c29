#include "manual.h"

#include <sstream>
#include <vector>

#include "command_options.h"
#include "commands.h"
#include "levycalc_engine.h"

namespace levycalc::cli {

namespace {

// ---- The manual page ----------------------------------------------------------

// Text as roff prints it: a backslash and a dash escaped, a line that would
// start with a control character kept as text.
std::string Roff(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '\\') out += "\\e";
        else if (c == '-') out += "\\-";
        else out += c;
    }
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
    return out;
}

std::string Upper(std::string_view text) {
    std::string s(text);
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::size_t Indent(const std::string& line) {
    const std::size_t i = line.find_first_not_of(' ');
    return i == std::string::npos ? line.size() : i;
}

// One help text as sections of the page: its title line a section of its own
// (the main help's the NAME), each heading ("Options:") a subsection, a
// paragraph at the margin filled, a list of options as tagged paragraphs, any
// other indented block (usages, tables, examples) as it stands.
std::string HelpAsRoff(const std::string& help, bool main) {
    const std::vector<std::string> lines = LinesOf(help);
    std::string out;
    if (lines.empty()) return out;
    const std::string& title = lines[0];
    const std::size_t dash = title.find(" - ");
    if (main) {
        out += ".SH NAME\n" + Roff(title.substr(0, dash)) + " \\- " + Roff(title.substr(dash + 3)) + "\n";
    } else {
        out += ".SH \"" + Roff(Upper(title.substr(0, dash))) + "\"\n" + Roff(title.substr(dash + 3)) + "\n";
    }
    bool described = false;  // the main help: its first paragraph opens the DESCRIPTION
    for (std::size_t i = 1; i < lines.size();) {
        const std::string& line = lines[i];
        if (line.empty()) {
            ++i;
            continue;
        }
        if (Indent(line) == 0) {
            if (line.back() == ':' && line.find(". ") == std::string::npos && line.size() < 40) {
                // The main help's headings are the page's own sections.
                const std::string heading = line.substr(0, line.size() - 1);
                if (main) out += ".SH " + Roff(heading == "Usage" ? "SYNOPSIS" : Upper(heading)) + "\n";
                else out += ".SS " + Roff(heading) + "\n";
                ++i;
                continue;
            }
            if (main && !described) out += ".SH DESCRIPTION\n";
            described = true;
            out += ".PP\n";
            for (; i < lines.size() && !lines[i].empty() && Indent(lines[i]) == 0; ++i) out += Roff(lines[i]) + "\n";
            continue;
        }
        if (Indent(line) == 2 && line[2] == '-') {
            // Options: "  --name VALUE   text", the text going on below, or
            // the lead alone on its line with the text under it.
            while (i < lines.size() && Indent(lines[i]) == 2 && lines[i][2] == '-') {
                const std::string& entry = lines[i];
                const std::size_t gap = entry.find("  ", 2);
                std::string lead = entry.substr(2, gap == std::string::npos ? std::string::npos : gap - 2);
                std::string text = gap == std::string::npos ? "" : entry.substr(entry.find_first_not_of(' ', gap));
                for (++i; i < lines.size() && Indent(lines[i]) > 2 && Indent(lines[i]) < lines[i].size(); ++i)
                    text += (text.empty() ? "" : " ") + lines[i].substr(Indent(lines[i]));
                out += ".TP\n.B " + Roff(lead) + "\n" + Roff(text) + "\n";
            }
            continue;
        }
        out += ".PP\n.nf\n";
        for (; i < lines.size() && (lines[i].empty() || Indent(lines[i]) > 0); ++i) {
            if (lines[i].empty() && (i + 1 >= lines.size() || Indent(lines[i + 1]) == 0)) break;
            out += Roff(lines[i]) + "\n";
        }
        out += ".fi\n";
    }
    return out;
}

// ---- Completions ------------------------------------------------------------

// Text in single quotes for a shell: each quote closed, escaped and opened.
std::string Quoted(std::string_view text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// The first sentence or clause of an option's help, for a shell's menu.
std::string Short(std::string_view help) {
    std::size_t end = help.find_first_of(";(");
    if (end == std::string_view::npos) end = help.size();
    std::string s(help.substr(0, end));
    while (!s.empty() && (s.back() == ' ' || s.back() == ',' || s.back() == '.')) s.pop_back();
    return s;
}

std::string Joined(const std::vector<std::string_view>& words) {
    std::string s;
    for (std::string_view w : words) {
        if (!s.empty()) s += ' ';
        s += w;
    }
    return s;
}

std::string CommandNames() {
    std::vector<std::string_view> names;
    for (const CommandSpec& c : Commands()) names.push_back(c.name);
    return Joined(names);
}

std::string Bash() {
    std::string s =
        "# bash completion for levycalc, written by levycalc --completion bash\n"
        "_levycalc() {\n"
        "    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}\n"
        "    if ((COMP_CWORD == 1)); then\n"
        "        COMPREPLY=($(compgen -W '" +
        CommandNames() +
        " help --help --version' -- \"$cur\"))\n"
        "        return\n"
        "    fi\n"
        "    local options='' files=0\n"
        "    case ${COMP_WORDS[1]} in\n";
    for (const CommandSpec& c : Commands()) {
        s += "        " + std::string(c.name) + ")\n";
        std::string all;
        for (const OptionSpec& o : c.options()) {
            std::string spelled;
            for (const std::string& n : Spellings(o)) spelled += (spelled.empty() ? "" : "|") + n;
            for (const std::string& n : Spellings(o)) all += (all.empty() ? "" : " ") + n;
            if (!o.takesValue) continue;
            const std::vector<std::string_view> choices = Choices(o);
            s += "            case $prev in " + spelled + ") ";
            if (!choices.empty())
                s += "COMPREPLY=($(compgen -W '" + Joined(choices) + "' -- \"$cur\")); return ;; esac\n";
            else if (o.value == "FILE") s += "COMPREPLY=($(compgen -f -- \"$cur\")); return ;; esac\n";
            else s += "COMPREPLY=(); return ;; esac\n";
        }
        s += "            options='" + all + "'\n";
        if (c.usage.find("FILE") != std::string_view::npos) s += "            files=1\n";
        s += "            ;;\n";
    }
    s += "        help)\n"
         "            COMPREPLY=($(compgen -W '" +
         CommandNames() +
         "' -- \"$cur\"))\n"
         "            return\n"
         "            ;;\n"
         "    esac\n"
         "    if [[ $cur == -* ]] || ((!files)); then\n"
         "        COMPREPLY=($(compgen -W \"$options\" -- \"$cur\"))\n"
         "    else\n"
         "        COMPREPLY=($(compgen -f -- \"$cur\"))\n"
         "    fi\n"
         "}\n"
         "complete -F _levycalc levycalc\n";
    return s;
}

// A zsh _arguments description: brackets and colons escaped.
std::string ZshText(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '[' || c == ']' || c == ':' || c == '\\') out += '\\';
        out += c;
    }
    return out;
}

std::string Zsh() {
    std::string s =
        "#compdef levycalc\n"
        "# zsh completion for levycalc, written by levycalc --completion zsh\n"
        "_levycalc() {\n"
        "    local -a commands\n"
        "    commands=(\n";
    for (const CommandSpec& c : Commands())
        s += "        " + Quoted(std::string(c.name) + ":" + ZshText(c.summary)) + "\n";
    s += "        'help:the full text of a command'\n"
         "    )\n"
         "    if ((CURRENT == 2)); then\n"
         "        _describe command commands\n"
         "        _arguments '--help[the help of the command]' '--version[the version]'\n"
         "        return\n"
         "    fi\n"
         "    local command=$words[2]\n"
         "    shift words\n"
         "    ((CURRENT--))\n"
         "    case $command in\n";
    for (const CommandSpec& c : Commands()) {
        s += "        " + std::string(c.name) + ")\n            _arguments -s";
        for (const OptionSpec& o : c.options()) {
            const std::string help = ZshText(Short(o.help.empty() ? "the same as another name" : o.help));
            for (const std::string& n : Spellings(o)) {
                std::string spec = n;
                spec.append("[").append(help).append("]");
                if (o.takesValue) {
                    const std::vector<std::string_view> choices = Choices(o);
                    spec.append(":").append(ZshText(o.value)).append(":");
                    if (!choices.empty()) spec.append("(").append(Joined(choices)).append(")");
                    else if (o.value == "FILE") spec += "_files";
                    else spec += " ";
                }
                s += " \\\n                " + Quoted(spec);
            }
        }
        if (c.usage.find("FILE") != std::string_view::npos) s += " \\\n                '*:payroll file:_files'";
        if (c.usage.find("STATE") != std::string_view::npos) s += " \\\n                ':state code: '";
        s += "\n            ;;\n";
    }
    s += "        help)\n"
         "            _describe command commands\n"
         "            ;;\n"
         "    esac\n"
         "}\n"
         "_levycalc \"$@\"\n";
    return s;
}

std::string Fish() {
    std::string s =
        "# fish completion for levycalc, written by levycalc --completion fish\n"
        "complete -c levycalc -f\n";
    const std::string none = "__fish_use_subcommand";
    for (const CommandSpec& c : Commands())
        s += "complete -c levycalc -n " + none + " -a " + std::string(c.name) + " -d " + Quoted(c.summary) + "\n";
    s += "complete -c levycalc -n " + none +
         " -a help -d 'the full text of a command'\n"
         "complete -c levycalc -n " +
         none +
         " -l help -d 'the help of the command'\n"
         "complete -c levycalc -n " +
         none +
         " -l version -d 'the version of the command and its library'\n"
         "complete -c levycalc -n '__fish_seen_subcommand_from help' -a " +
         Quoted(CommandNames()) + "\n";
    for (const CommandSpec& c : Commands()) {
        const std::string when = " -n '__fish_seen_subcommand_from " + std::string(c.name) + "'";
        for (const OptionSpec& o : c.options()) {
            std::string line = "complete -c levycalc" + when;
            for (std::string_view n : o.names) line += (n.size() == 1 ? " -s " : " -l ") + std::string(n);
            if (o.takesValue) {
                const std::vector<std::string_view> choices = Choices(o);
                if (!choices.empty()) line += " -x -a " + Quoted(Joined(choices));
                else if (o.value == "FILE") line += " -r -F";
                else line += " -x";
            }
            if (!o.help.empty()) line += " -d " + Quoted(Short(o.help));
            s += line + "\n";
        }
        if (c.usage.find("FILE") != std::string_view::npos) s += "complete -c levycalc" + when + " -F\n";
    }
    return s;
}

}  // namespace

std::string ManualPage() {
    std::string s =
        ".\\\" The manual page of levycalc, written by levycalc --manual from its help.\n"
        ".TH LEVYCALC 1 \"\" \"levycalc " LEVYCALC_VERSION_STRING "\" \"User Commands\"\n";
    s += HelpAsRoff(MainHelp(), true);
    for (const CommandSpec& c : Commands()) s += HelpAsRoff(c.help(), false);
    s += ".SH \"SEE ALSO\"\nlevycalc COMMAND \\-\\-help, the same texts at a terminal; README.md and "
         "docs/COVERAGE.md beside the library's documents.\n";
    return s;
}

std::string Completion(std::string_view shell) {
    if (shell == "bash") return Bash();
    if (shell == "zsh") return Zsh();
    if (shell == "fish") return Fish();
    return {};
}

}  // namespace levycalc::cli
