// The host binary with the real library, on the example devices of both
// kinds of router: reads, edits applied to the device and read back, and
// refusals.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <pugixml.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "flexbin_device.h"
#include "yfw/host.h"

// POSIX leaves it to the program to declare this variable. It is handed to posix_spawn so that the
// host runs in the environment of the test.
extern char **environ;

namespace {

// OCT_EXAMPLES has to be a string literal, since it is joined to the rest of the path at compile
// time. The tests load these files and save edited copies elsewhere, so an edit in one test does
// not reach another.
constexpr char kFlexBin[] = OCT_EXAMPLES "/flexbin-router/device.xml";
constexpr char kHistory[] = OCT_EXAMPLES "/history-router/device.xml";

// What one run of the host left behind. A status of -1 means that it did not start or was ended by
// a signal.
struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

// Gives the whole file as bytes. A file that cannot be opened gives an empty string and no
// failure, so a wrong path shows up only in the checks that follow.
std::string read_file(const std::string &path) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The temporary stream is closed at the end of the statement, so the file is complete before a
// host is started on it.
void write_file(const std::string &path, const std::string &text) { std::ofstream(path) << text; }

// Wraps a request in its root element and binds the prefixes nc, for edit operations, and
// oc-platform-types, for identities, which the other helpers and the requests use without
// declaring them. This start tag takes 175 characters, and some refusals below expect a fault at a
// fixed column, so a change to its text moves those numbers.
std::string components(const std::string &inner) {
    return "<components xmlns='http://openconfig.net/yang/platform' "
           "xmlns:nc='urn:ietf:params:xml:ns:netconf:base:1.0' "
           "xmlns:oc-platform-types='http://openconfig.net/yang/platform-types'>" +
           inner + "</components>";
}

// The name comes first, being the key of the entry. Both arguments go in as markup and are not
// escaped, which lets a test put references, comments or foreign elements there.
std::string component(const std::string &name, const std::string &inner) {
    return "<component><name>" + name + "</name>" + inner + "</component>";
}

// The transceiver model has a namespace of its own, made the default here so that the elements
// inside need no prefix. The prefix of an identity in a leaf's text still relies on the root's
// declarations.
std::string transceiver(const std::string &inner) {
    return "<transceiver xmlns='http://openconfig.net/yang/platform/transceiver'>" + inner +
           "</transceiver>";
}

// A list with a single entry; a test that needs two channels in one request writes the list out
// itself.
std::string channel(const std::string &index, const std::string &inner) {
    return "<physical-channels><channel><index>" + index + "</index>" + inner +
           "</channel></physical-channels>";
}

// The attributes go on the list entry, not on the list around it. With a delete operation and no
// inner text this removes the property LCMODE and names no other.
std::string lcmode(const std::string &inner, const std::string &attributes = "") {
    return "<properties><property " + attributes + "><name>LCMODE</name>" + inner +
           "</property></properties>";
}

// The request with the children of every element in the reverse order:
// an edit must mean the same whatever order an entry's children come in.
std::string reversed(const std::string &xml) {
    // The default parse drops comments and blank text between elements, so the result is an
    // equivalent request and not the same characters turned round.
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_string(xml.c_str())) << xml;
    // Holds the elements whose children are still to be reversed, starting with the root; a loop
    // over it takes the place of a recursion.
    std::vector<pugi::xml_node> elements = {doc.document_element()};
    while (!elements.empty()) {
        pugi::xml_node e = elements.back();
        elements.pop_back();
        // The children are copied to a vector first, because moving nodes changes the very list
        // that an iterator walks.
        std::vector<pugi::xml_node> children(e.children().begin(), e.children().end());
        // Moving the children to the end, last one first, reverses them. For a, b, c: moving c
        // changes nothing, moving b gives a, c, b, and moving a gives c, b, a.
        for (auto c = children.rbegin(); c != children.rend(); ++c) {
            e.append_move(*c);
            elements.push_back(*c);
        }
    }
    std::ostringstream text;
    doc.document_element().print(text, "", pugi::format_raw);
    return text.str();
}

// A message without the positions in it, which reordering moves.
std::string without_positions(const std::string &message) {
    // Takes out a line and column pair, so request.xml:1:339: becomes request.xml: and two
    // messages can be compared as text.
    return std::regex_replace(message, std::regex(":[0-9]+:[0-9]+:"), ":");
}

// ---- the native datastore the edits are applied to ----

const char *local(const char *name) {
    // The part behind the prefix, as a pointer into the name itself, so it is valid no longer than
    // the node that owns the name.
    const char *colon = std::strchr(name, ':');
    return colon ? colon + 1 : name;
}

// The attribute is found by its written name, so the native edit has to use the prefix nc. An
// element without the attribute reads as an empty value and matches no operation.
bool has_operation(pugi::xml_node e, const char *operation) {
    return std::strcmp(e.attribute("nc:operation").value(), operation) == 0;
}

// The array of key names ends with a null pointer. A key that is absent on one side reads as an
// empty text, so it equals an absent or empty key on the other.
bool same_keys(pugi::xml_node asked, pugi::xml_node entry, const char *const *keys) {
    for (; *keys; ++keys)
        if (std::strcmp(asked.child(*keys).text().get(), entry.child(*keys).text().get()) != 0)
            return false;
    return true;
}

// Makes the element that a merge did not find. The prefix is dropped and a default namespace is
// carried over, so that the saved device can be read again; other attributes, an operation among
// them, are not copied.
pugi::xml_node add_like(pugi::xml_node target, pugi::xml_node e) {
    pugi::xml_node added = target.append_child(local(e.name()));
    if (pugi::xml_attribute ns = e.attribute("xmlns")) added.append_attribute("xmlns") = ns.value();
    return added;
}

// Applies a native edit in document order as a datastore does: a merge
// where nothing else is said, a replace that puts the element's content in
// place of what was there, a list entry found by its keys, and a removed
// entry without keys standing for every entry of its list.
void apply_edit(pugi::xml_node edit, pugi::xml_node target, const std::string &path) {
    for (pugi::xml_node e : edit.children()) {
        if (e.type() != pugi::node_element) continue;
        // The path is made of names without prefixes, which is the form the key lookup is asked
        // in. A null answer is taken to mean that the element is no list.
        std::string below = path + "/" + local(e.name());
        const char *const *keys = yfw_list_keys(below.c_str());
        // The first key alone decides whether the edit names one entry or stands for the list.
        bool keyed = keys && e.child(keys[0]);
        std::vector<pugi::xml_node> found;
        // Matches are gathered before anything is removed, because removing a child while walking
        // the list would break the walk. For a container, a leaf or an entry without its key, the
        // children of the same name all match.
        for (pugi::xml_node t : target.children(local(e.name())))
            if (!keyed || same_keys(e, t, keys)) found.push_back(t);
        // A replace begins as a remove. With the matches forgotten, the code below makes a new
        // element and merges the edit's content into it, so nothing of the old content survives. A
        // remove ends here and goes on to the next element.
        if (has_operation(e, "remove") || has_operation(e, "replace")) {
            for (pugi::xml_node t : found) target.remove_child(t);
            found.clear();
            if (has_operation(e, "remove")) continue;
        }
        pugi::xml_node into = found.empty() ? add_like(target, e) : found.front();
        // An element that starts with a child element is descended into; otherwise its text is
        // set. An empty element thus stores an empty text, which is how an edit can leave a
        // description that is there but blank.
        if (e.first_child().type() == pugi::node_element)
            apply_edit(e, into, below);
        else
            into.text().set(e.text().get());
    }
}

// ---- running the host ----

class Host : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the name it chose over the six X characters, so the pattern has to be a
        // writable array and not a pointer to a literal. Each test gets a directory of its own, so
        // tests running side by side do not share files.
        char pattern[] = "/tmp/oct-e2e-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    // Runs after a failed test too, so the files of a failing run have to be looked at in the
    // messages and not on disk.
    void TearDown() override {
        std::string command = "rm -rf '" + dir_ + "'";
        EXPECT_EQ(std::system(command.c_str()), 0);
    }

    // A second file of the same name replaces the first, so a test that needs two at once has to
    // name them differently. The path stays valid until the test ends.
    std::string file(const std::string &name, const std::string &text) {
        std::string path = dir_ + "/" + name;
        write_file(path, text);
        return path;
    }

    // Runs the host, or another copy of it, with standard output to a file
    // of its own or else to stdout_fd.
    Outcome run(const std::vector<std::string> &args, int stdout_fd = -1,
                const std::string &host = OCT_HOST) {
        std::vector<std::string> all = {host};
        all.insert(all.end(), args.begin(), args.end());
        // The pointers lead into the strings of the vector above, which must not grow or change
        // once they are taken. The list ends with a null pointer, as a program's argument vector
        // must.
        std::vector<char *> argv;
        for (std::string &a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        std::string out = dir_ + "/stdout";
        std::string err = dir_ + "/stderr";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Standard output goes to a file in the directory or to the descriptor handed in. In the
        // second case the file is not touched, so the output returned is whatever an earlier run
        // left there, or nothing, and the caller has to judge by the status and the error text.
        if (stdout_fd < 0)
            posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                             0600);
        else
            posix_spawn_file_actions_adddup2(&actions, stdout_fd, 1);
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        pid_t pid = 0;
        Outcome o;
        // The first argument is used as a path and is not searched for in PATH, so callers pass
        // full names. A failure to start leaves the status at -1.
        if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
            int status = 0;
            waitpid(pid, &status, 0);
            // A run ended by a signal gives -1. The tests expect 0, 1 or 2, so a crash of the host
            // cannot pass for a refusal.
            o.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        // Read after waitpid, when the host has written all that it is going to write.
        o.out = read_file(out);
        o.err = read_file(err);
        return o;
    }

    // The request is saved as request.xml, the name that expected error lines quote.
    Outcome request(const char *command, const std::string &device, const std::string &xml) {
        return run({command, device, file("request.xml", xml)});
    }

    // The device after the native edit that the request maps to.
    std::string edited(const std::string &device, const std::string &xml) {
        // The host answers an edit with native XML. Applying it is done here, on a copy, so a test
        // can read back what a device would hold afterwards.
        Outcome edit = request("edit-config", device, xml);
        EXPECT_EQ(edit.status, 0) << edit.err;
        EXPECT_EQ(edit.err, "");
        pugi::xml_document data;
        pugi::xml_document native;
        // Comments are parsed as well, so that the copy keeps those of the example.
        EXPECT_TRUE(data.load_file(device.c_str(), pugi::parse_default | pugi::parse_comments));
        EXPECT_TRUE(native.load_string(edit.out.c_str())) << edit.out;
        // The two roots are taken as a pair without comparing their names, since one wraps the
        // edit and the other is the device. Matching starts with their children and an empty path.
        apply_edit(native.document_element(), data.document_element(), "");
        // The result has the same name in each call, so a second edit within a test overwrites the
        // first, which must have been read by then.
        std::string path = dir_ + "/device.xml";
        data.save_file(path.c_str());
        return path;
    }

    std::string dir_;
};

// The printed components of a reply by name.
std::map<std::string, std::string> by_name(const std::string &reply) {
    // The text of a component is kept under its name, so of two with one name the later remains.
    // Printing in raw form takes out differences of indentation before texts are compared.
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_string(reply.c_str())) << reply;
    std::map<std::string, std::string> found;
    for (pugi::xml_node c : doc.document_element().children("component")) {
        std::ostringstream text;
        c.print(text, "", pugi::format_raw);
        found[c.child("name").text().get()] = text.str();
    }
    return found;
}

// The map is sorted by name, so this text does not depend on the order of the reply. A blank
// follows each name, the last one included, which is why the expected texts end with one.
std::string names(const std::map<std::string, std::string> &found) {
    std::string text;
    for (const auto &[name, body] : found) text += name + " ";
    return text;
}

// ---- reads ----

TEST_F(Host, ReadOfEverythingShowsEveryPortAndLineCardOnBothRouters) {
    // An empty components element is a filter that leaves nothing out. In the sorted names a line
    // card comes before its ports, 0/0 before 0/0-Optics0/0/0/0, because a text sorts before a
    // longer one that begins with it. The history router shows line card 0/3 without a port.
    struct Case {
        const char *device;
        const char *names;
    } cases[] = {
        {kFlexBin, "0/0 0/0-Optics0/0/0/0 0/0-Optics0/0/0/1 0/1 0/1-Optics0/1/0/0 "},
        {kHistory, "0/2 0/2-Optics0/2/0/0 0/2-Optics0/2/0/1 0/3 "},
    };
    for (const Case &c : cases) {
        Outcome o = request("get", c.device, components(""));
        ASSERT_EQ(o.status, 0) << o.err;
        EXPECT_EQ(o.err, "");
        EXPECT_EQ(names(by_name(o.out)), c.names) << c.device;
    }
}

TEST_F(Host, ReadsOfOneComponentChannelOrLeaf) {
    // A reply must hold what was asked for and the keys that lead to it, and nothing else. Asking
    // for input-power, a container, brings its seven leaves; their interval of 30000000000 is 30
    // seconds in nanoseconds.
    struct Case {
        const char *what;
        const char *device;
        std::string request;
        std::string reply;
    } cases[] = {
        {"one leaf", kFlexBin,
         component("0/0-Optics0/0/0/1", transceiver("<state><serial-no/></state>")),
         "<component><name>0/0-Optics0/0/0/1</name>" +
             transceiver("<state><serial-no>QO24010277</serial-no></state>") + "</component>"},
        {"one channel's input power, from the first 30-second bucket", kHistory,
         component("0/2-Optics0/2/0/0", transceiver(channel("1", "<state><input-power/></state>"))),
         "<component><name>0/2-Optics0/2/0/0</name>" +
             transceiver(channel("1",
                                 "<state><input-power><instant>-18.90</instant>"
                                 "<interval>30000000000</interval><min>-19.20</min>"
                                 "<avg>-18.90</avg><max>-18.60</max>"
                                 "<min-time>1767001209</min-time><max-time>1767001227</max-time>"
                                 "</input-power></state>")) +
             "</component>"},
        {"a line card's running mode", kFlexBin,
         component("0/1", lcmode("<state><value/></state>")),
         "<component><name>0/1</name>" + lcmode("<state><value>Mode 100G</value></state>") +
             "</component>"},
    };
    for (const Case &c : cases) {
        Outcome o = request("get", c.device, components(c.request));
        ASSERT_EQ(o.status, 0) << c.what << ": " << o.err;
        // Both sides are parsed and printed again in raw form, so indentation does not count,
        // while the order of the elements does.
        pugi::xml_document got, want;
        ASSERT_TRUE(got.load_string(o.out.c_str()));
        ASSERT_TRUE(want.load_string(components(c.reply).c_str()));
        std::ostringstream got_text, want_text;
        // One component is compared, since each of these requests names one.
        got.document_element().first_child().print(got_text, "", pugi::format_raw);
        want.document_element().first_child().print(want_text, "", pugi::format_raw);
        EXPECT_EQ(got_text.str(), want_text.str()) << c.what;
    }
}

TEST_F(Host, WholeComponentKeylessReadsContentMatchesAndSeveralComponents) {
    Outcome whole = request("get", kFlexBin, components(component("0/0-Optics0/0/0/0", "")));
    ASSERT_EQ(whole.status, 0) << whole.err;
    auto found = by_name(whole.out);
    ASSERT_EQ(names(found), "0/0-Optics0/0/0/0 ");
    // A sample from different parts of the port, to show that a component named without any
    // content is read in full. The interval of 60000000000 nanoseconds is 60 seconds. The last
    // text includes the bracket of the end tag, so the count must be 0 and not a number that
    // begins with 0.
    for (const char *part : {"<vendor>Northwind Optics</vendor>", "<index>2</index>",
                             "<description>to spine-2 port 8</description>",
                             "<interval>60000000000</interval>", "<fec-uncorrectable-words>0<"})
        EXPECT_NE(found.begin()->second.find(part), std::string::npos) << part;

    // Without a key, every port answers; every entry carries its key.
    Outcome keyless = request(
        "get", kHistory,
        components("<component>" + transceiver("<state><vendor/></state>") + "</component>"));
    ASSERT_EQ(keyless.status, 0) << keyless.err;
    // Line cards 0/2 and 0/3 of this device do not appear, as they have no transceiver to answer
    // the filter.
    EXPECT_EQ(names(by_name(keyless.out)), "0/2-Optics0/2/0/0 0/2-Optics0/2/0/1 ");

    // A content match on an identity selects the ports whose FEC is off.
    Outcome matched =
        request("get", kFlexBin,
                components("<component>" +
                           transceiver("<state><fec-mode>oc-platform-types:FEC_DISABLED</fec-mode>"
                                       "<vendor/></state>") +
                           "</component>"));
    ASSERT_EQ(matched.status, 0) << matched.err;
    EXPECT_EQ(names(by_name(matched.out)), "0/1-Optics0/1/0/0 ");

    // Asked for in one order and compared in sorted order, so the order of the reply is not fixed
    // here. What is selected for one component must not widen the other: the line card is asked
    // for everything, the port for its vendor alone, so its serial number may not show.
    Outcome two = request(
        "get", kFlexBin,
        components(component("0/1", "") +
                   component("0/0-Optics0/0/0/0", transceiver("<state><vendor/></state>"))));
    ASSERT_EQ(two.status, 0) << two.err;
    auto both = by_name(two.out);
    ASSERT_EQ(names(both), "0/0-Optics0/0/0/0 0/1 ");
    EXPECT_NE(both["0/1"].find("<value>Mode 400G</value>"), std::string::npos);
    EXPECT_EQ(both["0/0-Optics0/0/0/0"].find("serial-no"), std::string::npos);
}

// A read that names several components, one twice and one that does not
// exist, gives each named one exactly as a read of it alone does. (Ports and
// line cards are not named together: a line card's read brings the FEC state
// of every port, which the walk of a 400G port then finds.)
TEST_F(Host, ReadNamingSeveralComponentsGivesEachAsItsOwnReadDoes) {
    // The expected names are the sorted set: the port named twice counts once, and
    // 0/9-Optics0/9/0/9, which the device does not have, is left out without making the read fail.
    struct Case {
        const char *device;
        std::vector<std::string> named;
        const char *found;
    } cases[] = {
        {kFlexBin,
         {"0/1-Optics0/1/0/0", "0/0-Optics0/0/0/1", "0/9-Optics0/9/0/9", "0/1-Optics0/1/0/0"},
         "0/0-Optics0/0/0/1 0/1-Optics0/1/0/0 "},
        {kHistory,
         {"0/2-Optics0/2/0/1", "0/2-Optics0/2/0/0"},
         "0/2-Optics0/2/0/0 0/2-Optics0/2/0/1 "},
        {kHistory, {"0/3", "0/2"}, "0/2 0/3 "},
    };
    for (const Case &c : cases) {
        std::string all;
        for (const std::string &name : c.named) all += component(name, "");
        Outcome many = request("get", c.device, components(all));
        ASSERT_EQ(many.status, 0) << many.err;
        auto found = by_name(many.out);
        EXPECT_EQ(names(found), c.found);
        // Comparing whole texts and not just names shows when values of one port turn up in the
        // entry of another.
        for (const auto &[name, body] : found) {
            Outcome alone = request("get", c.device, components(component(name, "")));
            EXPECT_EQ(by_name(alone.out)[name], body) << name;
        }
    }
}

TEST_F(Host, GetConfigShowsNoState) {
    for (const char *device : {kFlexBin, kHistory}) {
        Outcome o = request("get-config", device, components(""));
        ASSERT_EQ(o.status, 0) << o.err;
        // A state container anywhere in the reply fails the test. The check after it keeps an
        // empty reply from passing.
        EXPECT_EQ(o.out.find("<state>"), std::string::npos) << o.out;
        EXPECT_NE(o.out.find("<config>"), std::string::npos) << device;
    }
}

// ---- edits, applied and read back ----

TEST_F(Host, EditsReadBackAsSetAndTouchNothingElse) {
    // Deleting FEC does not leave the leaf unset: the configuration then shows this same identity,
    // as the row for it expects. Deleting a line card's mode does take its config container away,
    // while the state leaf configurable remains.
    const std::string fec_disabled = "oc-platform-types:FEC_DISABLED";
    // The texts to find are searched for in the printed entry, so they carry enough of the markup
    // around them to tell configuration from state, where a leaf fec-mode stands as well.
    struct Case {
        const char *what;
        const char *device;
        const char *component;
        std::string request;
        std::string after;  // in the component's entry after the edit
        std::string gone;   // no longer in it
    } cases[] = {
        {"set FEC", kFlexBin, "0/0-Optics0/0/0/0",
         transceiver("<config><fec-mode>" + fec_disabled + "</fec-mode></config>"),
         "<config><fec-mode>" + fec_disabled, "<config><fec-mode>oc-platform-types:FEC_ENABLED"},
        {"replace FEC", kFlexBin, "0/1-Optics0/1/0/0",
         transceiver("<config><fec-mode nc:operation='replace'>oc-platform-types:FEC_ENABLED"
                     "</fec-mode></config>"),
         "<config><fec-mode>oc-platform-types:FEC_ENABLED",
         "<config><fec-mode>oc-platform-types:FEC_DISABLED"},
        {"set FEC where none was configured", kHistory, "0/2-Optics0/2/0/1",
         transceiver("<config><fec-mode>" + fec_disabled + "</fec-mode></config>"),
         "<config><fec-mode>" + fec_disabled, ""},
        {"delete FEC", kFlexBin, "0/0-Optics0/0/0/0",
         transceiver("<config><fec-mode nc:operation='delete'/></config>"),
         "<config><fec-mode>" + fec_disabled, "<config><fec-mode>oc-platform-types:FEC_ENABLED"},
        {"set a description", kFlexBin, "0/0-Optics0/0/0/0",
         transceiver(channel("2", "<config><description>to spine-3</description></config>")),
         "<description>to spine-3</description>", "to spine-2 port 8"},
        {"replace a description", kHistory, "0/2-Optics0/2/0/0",
         transceiver(channel("1",
                             "<config><description nc:operation='replace'>moved"
                             "</description></config>")),
         "<description>moved</description>", "rack 12"},
        {"delete a description", kFlexBin, "0/0-Optics0/0/0/0",
         transceiver(channel("1", "<config><description nc:operation='delete'/></config>")),
         "<description>to spine-2 port 8</description>", "to spine-2 port 7"},
        {"set a line card's mode", kHistory, "0/3",
         lcmode("<config><name>LCMODE</name><value>Mode 400G</value></config>"),
         "<value>Mode 400G</value>", ""},
        {"replace a line card's mode", kFlexBin, "0/1",
         lcmode("<config><name>LCMODE</name><value>Mode 100G</value></config>",
                "nc:operation='replace'"),
         "<value>Mode 100G</value></config>", "Mode 400G"},
        {"delete a line card's mode", kFlexBin, "0/0", lcmode("", "nc:operation='delete'"),
         "<configurable>", "<config>"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::string request = components(component(c.component, c.request));
        // Read through the host too, so that like is compared with like. The local variable hides
        // the member function of the same name, hence the explicit this.
        auto before = by_name(this->request("get", c.device, components("")).out);
        auto after = by_name(this->request("get", edited(c.device, request), components("")).out);
        ASSERT_EQ(names(after), names(before));
        for (const auto &[name, body] : before) {
            // Components that the edit did not name must read exactly as before, character for
            // character.
            if (name != c.component) {
                EXPECT_EQ(after[name], body) << name;
            }
        }
        const std::string &changed = after[c.component];
        EXPECT_NE(changed.find(c.after), std::string::npos) << changed;
        // An empty text marks an edit that adds a setting where there was none, so there is no old
        // value to look for.
        if (!c.gone.empty()) {
            EXPECT_EQ(changed.find(c.gone), std::string::npos) << changed;
        }
    }
}

// ---- every operation on every node of an edit, by the state it leaves ----

// A node of an OpenConfig edit: a container or entry with its children, or
// a leaf with its text; an entry's key comes first.
struct EditNode {
    const char *tag;
    // Put straight behind the tag, so a value that is not empty has to begin with a blank.
    const char *attributes;
    // The markup of the key leaf, or null for a node that is no list entry. It is written even
    // when the rest of the content is left out, since an entry cannot be named without it.
    const char *key;
    const char *text;
    // The pointers own nothing. The nodes are local variables of the test, declared from the
    // leaves upwards, so that a child exists before its parent takes its address and outlives it.
    std::vector<const EditNode *> children;
};

// True for the target itself and for its ancestors. Addresses are compared and not tags, because
// the trees hold several nodes called config.
bool holds(const EditNode &node, const EditNode *target) {
    if (&node == target) return true;
    for (const EditNode *child : node.children)
        if (holds(*child, target)) return true;
    return false;
}

// The edit of target with op: the path down to it, and below it all it holds
// when content, else nothing but an entry's key.
std::string edit_of(const EditNode &node, const EditNode *target, const std::string &op,
                    bool content, bool below = false) {
    // Two flags steer the recursion. Below a target written with its content the whole subtree is
    // written. Above the target neither flag is set, so the branch leading to it is followed and
    // siblings are left out.
    bool at = &node == target;
    bool whole = below || (at && content);
    std::string text = std::string("<") + node.tag + node.attributes;
    // An empty operation writes no attribute, which leaves the edit at its default, a merge.
    if (at && !op.empty()) text += " nc:operation='" + op + "'";
    text += std::string(">") + (node.key ? node.key : "") + (node.text && whole ? node.text : "");
    // For the description, a delete and no content, this gives the component with its name, the
    // transceiver, the channel list, the channel with its index, its config and in it an empty
    // description carrying the operation. The copy of the index inside config is off the path and
    // is not written.
    for (const EditNode *child : node.children)
        if (whole || holds(*child, target)) text += edit_of(*child, target, op, content, whole);
    return text + "</" + node.tag + ">";
}

// Lanes 1 and 2 of port 0/0/0/0, its FEC mode and the mode of line card
// 0/1 in a device's native configuration: a leaf's text, "none" where its
// entry holds no such leaf, "gone" where the entry is not there.
std::string configured(const std::string &device) {
    // Reads the saved native file directly and not through the host, so that a mistake in the
    // host's reading cannot hide one in its editing.
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_file(device.c_str()));
    pugi::xml_node root = doc.document_element();
    // Finds a list entry by its key. A holder that is not there has no children, so an empty node
    // passes through a chain of these calls and ends as gone, with no check needed at each step.
    auto entry = [](pugi::xml_node holder, const char *tag, const char *key, const char *value) {
        for (pugi::xml_node e : holder.children(tag))
            if (std::strcmp(e.child(key).text().get(), value) == 0) return e;
        return pugi::xml_node();
    };
    // A leaf that is there but empty gives an empty text, a third outcome beside none and gone.
    // The tests keep the three apart, since a blank description is not a deleted one.
    auto leaf = [](pugi::xml_node e, const char *tag) -> std::string {
        if (!e) return "gone";
        pugi::xml_node found = e.child(tag);
        return found ? found.text().get() : "none";
    };
    // The native trees name the same things in different ways: the port is Optics0/0/0/0 in the
    // interface configuration and 0_0-Optics0_0_0_0 among the transceivers, and line card 0/1 is
    // 0_1.
    pugi::xml_node port = entry(root.child("interface-configurations"), "interface-configuration",
                                "interface-name", "Optics0/0/0/0");
    pugi::xml_node lanes = port.child("optics").child("optics-lanes");
    pugi::xml_node fec =
        entry(root.child("transceivers"), "transceiver", "ifname", "0_0-Optics0_0_0_0");
    pugi::xml_node slot = entry(root.child("lcmode-oc"), "slot-info-oc", "lc-slot", "0_1");
    return "lane 1: " + leaf(entry(lanes, "optics-lane", "index", "1"), "description") +
           "; lane 2: " + leaf(entry(lanes, "optics-lane", "index", "2"), "description") +
           "; FEC: " + leaf(fec, "fec-mode") + "; 0/1: " + leaf(slot, "lcmode-type-oc");
}

// For a node and an operation an edit is sent with the node's content and without it, each with
// its children in both orders, and the four settings left in the device are compared with the
// table. The table thus states what the combinations mean, and a new node or operation needs rows
// here.
TEST_F(Host, EveryOperationOnEveryNodeLeavesTheStateItMeans) {
    const EditNode fec{"fec-mode", "", nullptr, "oc-platform-types:FEC_DISABLED", {}};
    const EditNode transceiver_config{"config", "", nullptr, nullptr, {&fec}};
    const EditNode index{"index", "", nullptr, "1", {}};
    const EditNode description{"description", "", nullptr, "new text", {}};
    const EditNode channel_config{"config", "", nullptr, nullptr, {&index, &description}};
    // Hides the helper function of the same name for the rest of this test, which builds its
    // requests from nodes instead. The index stands here as the key of the entry and once more as
    // a node of its own, the copy inside config.
    const EditNode channel{"channel", "", "<index>1</index>", nullptr, {&channel_config}};
    const EditNode channels{"physical-channels", "", nullptr, nullptr, {&channel}};
    const EditNode transceiver_node{"transceiver",
                                    " xmlns='http://openconfig.net/yang/platform/transceiver'",
                                    nullptr,
                                    nullptr,
                                    {&transceiver_config, &channels}};
    const EditNode port{
        "component", "", "<name>0/0-Optics0/0/0/0</name>", nullptr, {&transceiver_node}};
    const EditNode name{"name", "", nullptr, "LCMODE", {}};
    const EditNode value{"value", "", nullptr, "Mode 100G", {}};
    const EditNode property_config{"config", "", nullptr, nullptr, {&name, &value}};
    const EditNode property{"property", "", "<name>LCMODE</name>", nullptr, {&property_config}};
    const EditNode properties{"properties", "", nullptr, nullptr, {&property}};
    const EditNode line_card{"component", "", "<name>0/1</name>", nullptr, {&properties}};

    // What an edit leaves: the four settings, or a refusal (exit status 1).
    auto state = [](const std::string &lane1, const std::string &lane2, const std::string &fec_mode,
                    const std::string &mode) {
        // Has to give the same text as configured(), punctuation included, because the two are
        // compared as strings; the formats change together.
        return "lane 1: " + lane1 + "; lane 2: " + lane2 + "; FEC: " + fec_mode + "; 0/1: " + mode;
    };
    // The first two texts, the enabled FEC and the 400G mode are what the example device holds
    // before an edit; the others are what the edits write.
    const std::string L1 = "to spine-2 port 7", L2 = "to spine-2 port 8", NEW = "new text";
    const std::string ON = "fec-enabled", OFF = "fec-disabled", M4 = "Mode 400G", M1 = "Mode 100G";
    const std::string kUnchanged = state(L1, L2, ON, M4), kRefused = "refused";
    const std::string kLane1 = state(NEW, L2, ON, M4), kOff = state(L1, L2, OFF, M4);
    // Deleting the port's whole configuration takes both lanes, but FEC ends as disabled and not
    // as gone, which is the same result as deleting the FEC leaf alone.
    const std::string kNoLanes = state("gone", "gone", OFF, M4);
    const std::string kSlotGone = state(L1, L2, ON, "gone"), kMode = state(L1, L2, ON, M1);
    const std::string kLane1Gone = state("gone", L2, ON, M4);

    // The two states are those after an edit that carries the node's children or text and after
    // one that names the node alone. A delete of a container that still carries content is
    // refused, while a list entry may be deleted with it. Below the component, a replace of a
    // container or entry without content ends like a delete of it. An empty fec-mode is refused,
    // but an empty description is stored as an empty text.
    struct Case {
        const EditNode &node;
        const char *what;
        const char *op;
        std::string with_content;
        std::string without;
    } cases[] = {
        {port, "transceiver component", "", state(NEW, L2, OFF, M4), kUnchanged},
        {port, "transceiver component", "merge", state(NEW, L2, OFF, M4), kUnchanged},
        {port, "transceiver component", "replace", kRefused, kRefused},
        {port, "transceiver component", "delete", kNoLanes, kNoLanes},
        {port, "transceiver component", "remove", kNoLanes, kNoLanes},
        {transceiver_node, "transceiver", "", state(NEW, L2, OFF, M4), kUnchanged},
        {transceiver_node, "transceiver", "merge", state(NEW, L2, OFF, M4), kUnchanged},
        {transceiver_node, "transceiver", "replace", state(NEW, "gone", OFF, M4), kNoLanes},
        {transceiver_node, "transceiver", "delete", kRefused, kNoLanes},
        {transceiver_node, "transceiver", "remove", kRefused, kNoLanes},
        {transceiver_config, "transceiver config", "", kOff, kUnchanged},
        {transceiver_config, "transceiver config", "merge", kOff, kUnchanged},
        {transceiver_config, "transceiver config", "replace", kOff, kOff},
        {transceiver_config, "transceiver config", "delete", kRefused, kOff},
        {transceiver_config, "transceiver config", "remove", kRefused, kOff},
        {fec, "fec-mode", "", kOff, kRefused},
        {fec, "fec-mode", "merge", kOff, kRefused},
        {fec, "fec-mode", "replace", kOff, kRefused},
        {fec, "fec-mode", "delete", kOff, kOff},
        {fec, "fec-mode", "remove", kOff, kOff},
        {channels, "physical-channels", "", kLane1, kUnchanged},
        {channels, "physical-channels", "merge", kLane1, kUnchanged},
        {channels, "physical-channels", "replace", state(NEW, "gone", ON, M4),
         state("gone", "gone", ON, M4)},
        {channels, "physical-channels", "delete", kRefused, state("gone", "gone", ON, M4)},
        {channels, "physical-channels", "remove", kRefused, state("gone", "gone", ON, M4)},
        {channel, "channel", "", kLane1, kUnchanged},
        {channel, "channel", "merge", kLane1, kUnchanged},
        {channel, "channel", "replace", kLane1, kLane1Gone},
        {channel, "channel", "delete", kLane1Gone, kLane1Gone},
        {channel, "channel", "remove", kLane1Gone, kLane1Gone},
        {channel_config, "channel config", "", kLane1, kUnchanged},
        {channel_config, "channel config", "merge", kLane1, kUnchanged},
        {channel_config, "channel config", "replace", kLane1, kLane1Gone},
        {channel_config, "channel config", "delete", kRefused, kLane1Gone},
        {channel_config, "channel config", "remove", kRefused, kLane1Gone},
        {index, "channel config index", "", kUnchanged, kUnchanged},
        {index, "channel config index", "merge", kUnchanged, kUnchanged},
        {index, "channel config index", "replace", kUnchanged, kUnchanged},
        {index, "channel config index", "delete", kLane1Gone, kLane1Gone},
        {index, "channel config index", "remove", kLane1Gone, kLane1Gone},
        {description, "description", "", kLane1, state("", L2, ON, M4)},
        {description, "description", "merge", kLane1, state("", L2, ON, M4)},
        {description, "description", "replace", kLane1, state("", L2, ON, M4)},
        {description, "description", "delete", state("none", L2, ON, M4),
         state("none", L2, ON, M4)},
        {description, "description", "remove", state("none", L2, ON, M4),
         state("none", L2, ON, M4)},
        {line_card, "line card component", "", kMode, kUnchanged},
        {line_card, "line card component", "merge", kMode, kUnchanged},
        {line_card, "line card component", "replace", kRefused, kRefused},
        {line_card, "line card component", "delete", kSlotGone, kSlotGone},
        {line_card, "line card component", "remove", kSlotGone, kSlotGone},
        {properties, "properties", "", kMode, kUnchanged},
        {properties, "properties", "merge", kMode, kUnchanged},
        {properties, "properties", "replace", kMode, kSlotGone},
        {properties, "properties", "delete", kRefused, kSlotGone},
        {properties, "properties", "remove", kRefused, kSlotGone},
        {property, "property", "", kMode, kUnchanged},
        {property, "property", "merge", kMode, kUnchanged},
        {property, "property", "replace", kMode, kSlotGone},
        {property, "property", "delete", kSlotGone, kSlotGone},
        {property, "property", "remove", kSlotGone, kSlotGone},
        {property_config, "property config", "", kMode, kUnchanged},
        {property_config, "property config", "merge", kMode, kUnchanged},
        {property_config, "property config", "replace", kMode, kSlotGone},
        {property_config, "property config", "delete", kRefused, kSlotGone},
        {property_config, "property config", "remove", kRefused, kSlotGone},
        {name, "property config name", "", kUnchanged, kRefused},
        {name, "property config name", "merge", kUnchanged, kRefused},
        {name, "property config name", "replace", kUnchanged, kRefused},
        {name, "property config name", "delete", kSlotGone, kSlotGone},
        {name, "property config name", "remove", kSlotGone, kSlotGone},
        {value, "value", "", kMode, state(L1, L2, ON, "")},
        {value, "value", "merge", kMode, state(L1, L2, ON, "")},
        {value, "value", "replace", kMode, state(L1, L2, ON, "")},
        {value, "value", "delete", state(L1, L2, ON, "none"), state(L1, L2, ON, "none")},
        {value, "value", "remove", state(L1, L2, ON, "none"), state(L1, L2, ON, "none")},
    };
    // Had the example device been changed, this line fails first and says so, instead of a long
    // run of rows with wrong expectations.
    ASSERT_EQ(configured(kFlexBin), kUnchanged);
    auto check = [&](const std::string &what, const std::string &request, const std::string &want) {
        // Both orders of children must have the same effect. In the reversed request the key of an
        // entry comes last, so the host cannot count on having seen it first.
        for (const std::string &xml : {components(request), reversed(components(request))}) {
            SCOPED_TRACE(what + ": " + xml);
            // A refusal is seen in the exit status and an empty output, so it has to be sent
            // without edited(), which expects success.
            if (want != kRefused) {
                EXPECT_EQ(configured(edited(kFlexBin, xml)), want);
                continue;
            }
            Outcome o = this->request("edit-config", kFlexBin, xml);
            EXPECT_EQ(o.status, 1);
            EXPECT_EQ(o.out, "");
        }
    };
    for (const Case &c : cases) {
        // The node belongs to one of the two trees. The edit has to start at the root of that
        // tree, or no path would lead to the node.
        const EditNode &top = holds(port, &c.node) ? port : line_card;
        std::string what = std::string(c.what) + " " + (*c.op ? c.op : "none");
        check(what + " with content", edit_of(top, &c.node, c.op, true), c.with_content);
        check(what + " without", edit_of(top, &c.node, c.op, false), c.without);
        // Nothing of an edit may be created: it is refused wherever it stands.
        if (!*c.op) check(what + " create", edit_of(top, &c.node, "create", true), kRefused);
    }
    // A replace of the properties whose property names nothing but its key.
    check("properties replaced by a property's name alone",
          "<component><name>0/1</name><properties nc:operation='replace'><property>"
          "<name>LCMODE</name><config><name>LCMODE</name></config></property></properties>"
          "</component>",
          kSlotGone);
}

// ---- elements of other namespaces ----

// Each element of a request below its root put in another namespace in
// three ways: by a prefix, by the default namespace (which its children
// then share) and by the prefix xml, bound in every document.
std::vector<std::pair<std::string, std::string>> moved_elsewhere(const std::string &xml) {
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_string(xml.c_str())) << xml;
    std::vector<std::pair<std::string, std::string>> variants;  // the element's name, the request
    // The elements below the root in document order; the root itself is not among them.
    size_t count = doc.document_element().select_nodes(".//*").size();
    for (size_t i = 0; i < count; ++i) {
        for (int way = 0; way < 3; ++way) {
            // A new copy for each variant, so that one element is moved at a time. The copy has
            // the same document order, so position i finds the same element in it.
            pugi::xml_document copy;
            copy.reset(doc);
            pugi::xml_node e = copy.document_element().select_nodes(".//*")[i].node();
            std::string name = e.name();
            // The prefix moves this element alone; its children keep the default namespace they
            // had.
            if (way == 0) {
                e.set_name(("o:" + name).c_str());
                e.append_attribute("xmlns:o") = "urn:example:other";
            } else if (way == 1) {
                // An element may carry a default namespace already, as transceiver does. It is
                // taken off first, because two attributes of one name would make the document
                // malformed and the refusal would then be for that.
                e.remove_attribute("xmlns");
                e.append_attribute("xmlns") = "urn:example:other";
            } else {
                // No declaration is added, since this prefix is bound without one.
                e.set_name(("xml:" + name).c_str());
            }
            std::ostringstream text;
            copy.save(text, "", pugi::format_raw | pugi::format_no_declaration);
            variants.emplace_back(name, text.str());
        }
    }
    return variants;
}

TEST_F(Host, AnEditWritingAnElementOfAnotherNamespaceIsRefused) {
    // Three complete edits from the examples, each expanded into three variants for every element
    // below its root.
    for (const char *example : {"set-channel-description", "set-line-card-mode", "set-fec-mode"}) {
        std::string xml = read_file(std::string(OCT_EXAMPLES "/requests/") + example + ".xml");
        for (const auto &[name, variant] : moved_elsewhere(xml)) {
            SCOPED_TRACE(variant);
            Outcome o = request("edit-config", kFlexBin, variant);
            EXPECT_EQ(o.status, 1);
            EXPECT_EQ(o.out, "");
            // The line is compared whole. It gives the element's own name without the added
            // prefix, whichever of the three ways moved it.
            EXPECT_EQ(o.err,
                      "oc-transceiver-host: edit-config: unsupported (0xaaf2ee00): " + name + "\n");
        }
    }
}

TEST_F(Host, ARemovalOfAnElementOfAnotherNamespaceRemovesNothing) {
    // These edits are accepted, which edited() checks, and must leave the four settings as they
    // were. Removing what is not there is no fault, and a foreign element names no node of the
    // model even where its local name is the same. Writing such an element is refused, as the test
    // above shows.
    const std::string unchanged = configured(kFlexBin);
    const std::string requests[] = {
        component("0/0-Optics0/0/0/0",
                  transceiver("<config><o:fec-mode xmlns:o='urn:example:other' "
                              "nc:operation='delete'/></config>")),
        component("0/0-Optics0/0/0/0",
                  transceiver(channel("1",
                                      "<config><description xmlns='urn:example:other' "
                                      "nc:operation='remove'/></config>"))),
        component("0/1", lcmode("<o:config xmlns:o='urn:example:other' nc:operation='delete'>"
                                "<o:value>Mode 100G</o:value></o:config>")),
        component("0/0-Optics0/0/0/0", transceiver("<config><xml:fec-mode nc:operation='remove'/>"
                                                   "</config>")),
        component("0/1",
                  "<properties><xml:property nc:operation='delete'><name>LCMODE</name>"
                  "</xml:property></properties>"),
    };
    for (const std::string &request : requests) {
        SCOPED_TRACE(request);
        EXPECT_EQ(configured(edited(kFlexBin, components(request))), unchanged);
    }
}

TEST_F(Host, AReadSelectsNothingByAnElementOfAnotherNamespace) {
    const std::string port = "0/0-Optics0/0/0/1";
    // A foreign element asks for nothing, so a port filtered by it alone answers with its bare
    // name. Where a known leaf stands beside it, that leaf is still read.
    struct Case {
        std::string request;
        std::string reply;
    } cases[] = {
        {component(port, transceiver("<state><o:serial-no xmlns:o='urn:example:other'/></state>")),
         component(port, "")},
        {component(port, transceiver("<state><serial-no xmlns='urn:example:other'/>"
                                     "<vendor-part/></state>")),
         component(port, transceiver("<state><vendor-part>QO-400FR4</vendor-part></state>"))},
        {component(port, transceiver("<state><xml:serial-no/></state>")), component(port, "")},
        // As a property of no model's would, it reads nothing of the line card.
        {component("0/1",
                   "<properties><o:property xmlns:o='urn:example:other'>"
                   "<name>LCMODE</name></o:property></properties>"),
         ""},
        {"<xml:component/>", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.request);
        Outcome read = request("get", kFlexBin, components(c.request));
        EXPECT_EQ(read.status, 0) << read.err;
        // Both sides go through the same parse and print. An empty expected text becomes an empty
        // map, that is, a reply without components.
        EXPECT_EQ(by_name(read.out), by_name(components(c.reply)));
        // The native request is looked at as well, so that a leaf fetched from the device and then
        // left out of the reply would still be noticed.
        Outcome native =
            run({"--native", "get", kFlexBin, file("request.xml", components(c.request))});
        EXPECT_EQ(native.out.find("serial-no"), std::string::npos) << native.out;
        EXPECT_EQ(native.out.find("lcmode"), std::string::npos) << native.out;
    }
}

TEST_F(Host, DeletedChannelDescriptionLeavesTheOtherLanes) {
    std::string request = components(component(
        "0/0-Optics0/0/0/0",
        transceiver(channel("1", "<config><description nc:operation='delete'/></config>"))));
    // The descriptions of the lanes sit in one native list, so the edit has to name the entry of
    // lane 1. A removal without the key would stand for the whole list and take lane 2's text with
    // it.
    auto after = by_name(this->request("get", edited(kFlexBin, request), components("")).out);
    const std::string &port = after["0/0-Optics0/0/0/0"];
    EXPECT_EQ(port.find("to spine-2 port 7"), std::string::npos);
    EXPECT_NE(port.find("to spine-2 port 8"), std::string::npos);
}

TEST_F(Host, DeletedComponentsTakeTheirOwnConfigurationOnly) {
    struct Case {
        const char *component;
        const char *gone;  // configuration of the component before the delete
    } cases[] = {
        {"0/0-Optics0/0/0/0", "<description>"},
        {"0/1", "<config><name>LCMODE</name>"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.component);
        std::string request = components("<component nc:operation='delete'><name>" +
                                         std::string(c.component) + "</name></component>");
        // Read with get-config, so that state, which can outlast the delete of a configuration,
        // stays out of the comparison.
        auto before = by_name(this->request("get-config", kFlexBin, components("")).out);
        auto after =
            by_name(this->request("get-config", edited(kFlexBin, request), components("")).out);
        // Makes sure that there was something to delete. Without it the check after the edit would
        // pass on a component that had no configuration.
        ASSERT_NE(before[c.component].find(c.gone), std::string::npos);
        EXPECT_EQ(after[c.component].find(c.gone), std::string::npos) << after[c.component];
        for (const auto &[name, body] : before) {
            if (name != c.component) {
                EXPECT_EQ(after[name], body) << name;
            }
        }
    }
}

// ---- refusals ----

TEST_F(Host, RefusalsSayWhyOnOneLineAndPrintNothing) {
    struct Case {
        const char *what;
        const char *command;
        std::string request;
        // 1 for a request that was read but cannot be carried out, 2 for one that is refused as a
        // document or for its operation attributes.
        int status;
        // A part of the error line. Columns in it follow from the helpers' text: components() puts
        // 175 characters in front and the component tag with its blank takes 11 more, so an
        // operation attribute there starts at column 187. An edit to a helper's markup has to be
        // followed by new numbers here.
        const char *message;
    } cases[] = {
        {"bad FEC value", "edit-config",
         component("0/0-Optics0/0/0/0",
                   transceiver("<config><fec-mode>oc-platform-types:FEC_FAST</fec-mode></config>")),
         1, "FEC_FAST"},
        {"FEC identity of another module", "edit-config",
         component("0/0-Optics0/0/0/0",
                   transceiver("<config><fec-mode xmlns:x='urn:other'>x:FEC_ENABLED</fec-mode>"
                               "</config>")),
         1, "fec-mode"},
        {"wrong component name", "edit-config",
         component("0/1-Optics0/2/0/0",
                   transceiver("<config><fec-mode>oc-platform-types:FEC_ENABLED</fec-mode>"
                               "</config>")),
         1, "value not allowed (0xaaf2fe00): comp_name 0/1-Optics0/2/0/0 is not allowed"},
        {"wrong property name", "edit-config",
         "<component><name>0/1</name><properties><property><name>lcmode</name><config>"
         "<name>lcmode</name><value>Mode 100G</value></config></property></properties>"
         "</component>",
         1, "validation failed (0xaaf2f400): Unknown Property Name lcmode"},
        {"line card above slot 9", "edit-config",
         component("0/10", lcmode("<config><name>LCMODE</name><value>Mode 100G</value></config>")),
         1, "validation failed (0xaaf2f400): Unknown LC Name 0/10"},
        {"unsupported leaf", "edit-config",
         component("0/0-Optics0/0/0/0", transceiver("<config><enabled>true</enabled></config>")), 1,
         "unsupported (0xaaf2ee00): enabled"},
        {"missing key", "edit-config",
         "<component>" +
             transceiver("<config><fec-mode>oc-platform-types:FEC_ENABLED"
                         "</fec-mode></config>") +
             "</component>",
         1, "list key error (0xaaf2f000): name"},
        {"delete of properties that a transceiver does not have", "edit-config",
         component("0/0-Optics0/0/0/0", "<properties nc:operation='delete'/>"), 1,
         "unsupported (0xaaf2ee00): properties"},
        {"a key of another namespace, which makes no two entries one", "edit-config",
         component("0/0-Optics0/0/0/0",
                   transceiver("<physical-channels><channel><o:index xmlns:o='urn:example:other'>"
                               "1</o:index><index>2</index></channel><channel><index>1</index>"
                               "</channel></physical-channels>")),
         1, "unsupported (0xaaf2ee00): index"},
        {"a leaf holding an element", "edit-config",
         component(
             "0/0-Optics0/0/0/0",
             transceiver(channel("2", "<config><description><b>x</b></description></config>"))),
         1, "value not allowed (0xaaf2fe00): description"},
        {"a line card's mode holding an element", "edit-config",
         component("0/1", lcmode("<config><name>LCMODE</name><value><x/></value></config>")), 1,
         "value not allowed (0xaaf2fe00): value"},
        {"the copy of a channel's key holding an element", "edit-config",
         component("0/0-Optics0/0/0/0",
                   transceiver(channel("2", "<config><index><i/></index></config>"))),
         1, "value not allowed (0xaaf2fe00): index"},
        {"a leaf holding text and an element", "edit-config",
         component("0/0-Optics0/0/0/0",
                   transceiver(channel("2", "<config><description>a<b/>c</description></config>"))),
         2, "1:339: <description> holds both text and elements"},
        {"a container holding text and an element", "edit-config",
         component("0/0-Optics0/0/0/0",
                   transceiver("<config>on<fec-mode>oc-platform-types:FEC_ENABLED</fec-mode>"
                               "</config>")),
         2, "1:287: <config> holds both text and elements"},
        {"malformed XML", "get", "<component><name>0/1</name>", 2, "request.xml:1:"},
        {"unknown operation", "edit-config",
         "<component nc:operation='frob'><name>0/1</name></component>", 2,
         "unknown operation frob"},
        {"operation without a namespace", "edit-config",
         "<component operation='delete'><name>0/1</name></component>", 2,
         "1:187: operation without a namespace: it belongs to the NETCONF base namespace "
         "urn:ietf:params:xml:ns:netconf:base:1.0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Outcome o = request(c.command, kFlexBin, components(c.request));
        EXPECT_EQ(o.status, c.status);
        EXPECT_EQ(o.out, "");
        EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
        // The first line end is the last character, so the message is one line and is ended. A
        // line break inside it would fail here.
        EXPECT_EQ(o.err.find('\n'), o.err.size() - 1) << o.err;
        if (c.status != 1) continue;  // a document that is not well-formed stays so
        // The refusal must not depend on which child the host meets first, so the request turned
        // round has to give the same message. Positions are taken out of both, because they move
        // with the elements.
        Outcome turned = request(c.command, kFlexBin, reversed(components(c.request)));
        EXPECT_EQ(turned.status, c.status);
        EXPECT_EQ(turned.out, "");
        EXPECT_EQ(without_positions(turned.err), without_positions(o.err));
    }
}

TEST_F(Host, BadUsageAndUnreadableFilesExitTwo) {
    std::string request = file("request.xml", components(""));
    // The arguments are given whole, because the command line itself can be what is wrong. The
    // rows go from too few arguments, an unknown command and an unknown option to files that are
    // no use: one that is not there, a directory as the request and a request in the place of the
    // device.
    struct Case {
        std::vector<std::string> args;
        const char *message;
    } cases[] = {
        {{"get", kFlexBin}, "usage:"},
        {{"fetch", kFlexBin, request}, "usage:"},
        {{"--verbose", "get", kFlexBin, request}, "usage:"},
        {{"get", "/nonexistent/device.xml", request}, "/nonexistent/device.xml: cannot read"},
        {{"get", kFlexBin, dir_}, "cannot read the file"},
        {{"get", request, request}, "expected <device router-type"},
    };
    for (const Case &c : cases) {
        Outcome o = run(c.args);
        EXPECT_EQ(o.status, 2) << c.message;
        EXPECT_EQ(o.out, "");
        EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
    }
}

TEST_F(Host, HelpGoesToStandardOutput) {
    for (const char *asked : {"--help", "-h"}) {
        Outcome o = run({asked});
        EXPECT_EQ(o.status, 0) << asked;
        // A find that gives 0 means that the output begins with this text. Help that was asked for
        // is no error, so it goes with status 0 to standard output.
        EXPECT_EQ(o.out.find("usage: oc-transceiver-host [--native] [--trace] get|"), 0u) << o.out;
        EXPECT_EQ(o.err, "");
    }
}

TEST_F(Host, AHostWithoutTheLibrarySaysEveryPlaceItLooked) {
    // The library is looked for relative to the host's own place, so a copy of the binary in a
    // new, otherwise empty directory finds none.
    std::string copy = dir_ + "/bin/oc-transceiver-host";
    std::string command = "mkdir '" + dir_ + "/bin' && cp '" OCT_HOST "' '" + copy + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    Outcome o = run({"get", kFlexBin, file("request.xml", components(""))}, -1, copy);
    EXPECT_EQ(o.status, 2);
    // The places are expected as they were put together, with the two dots left in. The last is
    // given only as far as lib, so what follows it is not fixed here.
    for (const std::string &place :
         {dir_ + "/bin/liboc_transceiver.so", dir_ + "/bin/../oc-transceiver/liboc_transceiver.so",
          dir_ + "/bin/../lib"})
        EXPECT_NE(o.err.find(place), std::string::npos) << place << " in " << o.err;
    EXPECT_EQ(o.err.find('\n'), o.err.size() - 1) << o.err;
}

TEST_F(Host, OutputThatCannotBeWrittenFailsWithOneLine) {
    std::string request = file("request.xml", components(""));
    // A write to this device fails with the error of a full disk, so no disk has to be filled.
    int full = open("/dev/full", O_WRONLY);
    ASSERT_GE(full, 0);
    int pipe_ends[2];
    ASSERT_EQ(pipe(pipe_ends), 0);
    // With the reading end closed, a write to the pipe fails as broken. The writing end stays
    // open, because the host is given a copy of it in each run below.
    close(pipe_ends[0]);
    struct Case {
        const char *what;
        int fd;
        const char *message;
    } cases[] = {
        {"a full disk", full, "cannot write the output: No space left on device"},
        {"a closed pipe", pipe_ends[1], "cannot write the output: Broken pipe"},
    };
    for (const Case &c : cases) {
        for (const char *command : {"get", "edit-config"}) {
            SCOPED_TRACE(std::string(c.what) + ", " + command);
            Outcome o = run({command, kFlexBin, request}, c.fd);
            // For the pipe this also shows that the host got as far as reporting: the default
            // action of the signal for a broken pipe would end it and give -1.
            EXPECT_EQ(o.status, 2);
            EXPECT_EQ(o.err, std::string("oc-transceiver-host: ") + c.message + "\n");
        }
    }
    close(full);
    close(pipe_ends[1]);
}

// AddressSanitizer reserves terabytes of address space up front, so that a
// limit on it stops a sanitized host before it starts: runs that need memory
// to run out are left to the other builds.
#if defined(__SANITIZE_ADDRESS__)
#define OCT_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// The feature is asked for in a condition of its own, because a preprocessor that does not know
// __has_feature could not parse the call in a combined one.
#define OCT_ADDRESS_SANITIZER 1
#endif
#endif

// Each input runs out of memory under its limit on the host's address space,
// at the step named (in this build; any step will do): reading a file,
// parsing it, mapping the request or fetching from the device.
TEST_F(Host, RunningOutOfMemoryFailsWithOneLine) {
#ifdef OCT_ADDRESS_SANITIZER
    // Leaves the test at once, and the report lists it as skipped and not as passed.
    GTEST_SKIP() << "an address-space limit does not hold under AddressSanitizer";
#endif
    // Twenty thousand different port names make the request large while the device stays small, so
    // that memory runs out on the request's side.
    std::string many;
    for (int i = 0; i < 20000; ++i) many += component("0/0-Optics0/0/0/" + std::to_string(i), "");
    std::string many_transceivers = file("many.xml", components(many));
    std::string device = file("device.xml", flexbin_device(576));
    std::string named = file("named.xml", flexbin_read_named(576));
    std::string everything = file("everything.xml", components(""));
    // The limits fit the inputs. The same large device fails while it is read under 9 megabytes
    // and while it is parsed under 14, and the read that names its components fails in the mapping
    // under 28 and in the fetch under 33. The two endless inputs come to no end, so reading them
    // has to meet the limit.
    struct Case {
        const char *what;
        int megabytes;
        std::vector<std::string> args;
    } cases[] = {
        {"many transceivers, small device: the mapping", 48, {"get", kFlexBin, many_transceivers}},
        {"a large device: reading it", 9, {"get", device, everything}},
        {"a large device: parsing it", 14, {"get", device, everything}},
        {"every component of a large device: the mapping", 28, {"get", device, named}},
        {"every component of a large device: the fetch", 33, {"get", device, named}},
        {"an endless device", 64, {"get", "/dev/zero", everything}},
        {"an endless request", 64, {"edit-config", kFlexBin, "/dev/zero"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Shifting by 20 turns megabytes into the bytes that prlimit takes: 9 becomes 9437184. The
        // two dashes end prlimit's own options, so that those of the host are not taken for them.
        std::vector<std::string> args = {"--as=" + std::to_string(c.megabytes << 20), "--",
                                         OCT_HOST};
        args.insert(args.end(), c.args.begin(), c.args.end());
        // prlimit sets the limit on itself and then becomes the host, so the status and the error
        // text are the host's own. It takes the place of the host as the program to start.
        Outcome o = run(args, -1, "/usr/bin/prlimit");
        EXPECT_EQ(o.status, 2);  // -1 for a signal
        EXPECT_EQ(o.out, "");
        EXPECT_EQ(o.err.find("oc-transceiver-host: "), 0u) << o.err;
        EXPECT_NE(o.err.find(": out of memory\n"), std::string::npos) << o.err;
        EXPECT_EQ(o.err.find('\n'), o.err.size() - 1) << o.err;
    }
    // With room enough, the large device reads in full.
    Outcome read = run({"get", device, named});
    EXPECT_EQ(read.status, 0) << read.err;
    EXPECT_EQ(read.out.find("<components"), 0u);
}

TEST_F(Host, RepliesAndEditsReadBackAsTheTextsWere) {
    // Holds what needs care in XML: brackets, an ampersand, quotes, the end mark of a CDATA
    // section, a carriage return and a tab.
    const std::string written = "a <b> & \"c\" ]]> 'd'\r\te";
    // The carriage return has to be written as a reference, because a parser turns a plain one
    // into a line feed.
    const std::string in_xml = "a &lt;b&gt; &amp; \"c\" ]]&gt; 'd'&#13;\te";
    Outcome edit =
        request("edit-config", kFlexBin,
                components(component("0/0-Optics0/0/0/0",
                                     transceiver(channel("1", "<config><description>" + in_xml +
                                                                  "</description></config>")))));
    ASSERT_EQ(edit.status, 0) << edit.err;
    pugi::xml_document native;
    ASSERT_TRUE(native.load_string(edit.out.c_str())) << edit.out;
    pugi::xpath_node description = native.select_node("//*[local-name()='description']");
    // Equality after parsing means that the host wrote the carriage return as a reference too;
    // written plainly, it would come back as a line feed.
    EXPECT_EQ(description.node().text().get(), written) << edit.out;

    std::string device_text = read_file(kFlexBin);
    // 17 is the length of the description that is replaced. The same text is now tried from the
    // device's side, where it has to come through the reply.
    device_text.replace(device_text.find("to spine-2 port 7"), 17, in_xml);
    std::string device = file("device.xml", device_text);
    Outcome read = request("get", device, components(""));
    ASSERT_EQ(read.status, 0) << read.err;
    pugi::xml_document reply;
    ASSERT_TRUE(reply.load_string(read.out.c_str())) << read.out;
    // The reply holds other descriptions as well, so one that equals the text is enough.
    bool found = false;
    for (pugi::xpath_node d : reply.select_nodes("//*[local-name()='description']"))
        found = found || d.node().text().get() == written;
    EXPECT_TRUE(found) << read.out;
}

TEST_F(Host, TheErrorLineQuotesControlCharactersAsEscapes) {
    // The name holds a line feed, a tab, the control character U+009B and a backslash. They are
    // expected as escapes and the backslash doubled, so the message stays on one line and an
    // escape can be told from the same characters typed in a name.
    Outcome o =
        request("edit-config", kFlexBin,
                components(component(
                    "0/10&#10;x&#9;y&#x9B;z\\",
                    lcmode("<config><name>LCMODE</name><value>Mode 100G</value></config>"))));
    EXPECT_EQ(o.status, 1);
    EXPECT_NE(o.err.find("Unknown LC Name 0/10\\nx\\ty\\u009bz\\\\\n"), std::string::npos) << o.err;
    EXPECT_EQ(o.err.find('\n'), o.err.size() - 1) << o.err;
}

TEST_F(Host, AnEditNamingAChildTwiceIsRefused) {
    const std::string fec =
        transceiver("<config><fec-mode>oc-platform-types:FEC_ENABLED</fec-mode></config>");
    const std::string mode = lcmode("<config><name>LCMODE</name><value>Mode 100G</value></config>");
    // A repeat is noticed even with another entry in between, as with 0/1 between the two ports,
    // and even when the two are written with different prefixes for one namespace, as with
    // t:physical-channels. The message gives the path without prefixes and, for a list entry, the
    // key it repeats.
    struct Case {
        std::string request;
        const char *message;
    } cases[] = {
        {component("0/0-Optics0/0/0/0", fec) + component("0/1", mode) +
             component("0/0-Optics0/0/0/0", fec),
         "a second entry of the list /components/component with name 0/0-Optics0/0/0/0"},
        {component("0/0-Optics0/0/0/0",
                   transceiver("<physical-channels><channel><index>2</index></channel>"
                               "<channel><index>2</index></channel></physical-channels>")),
         "a second entry of the list "
         "/components/component/transceiver/physical-channels/channel with index 2"},
        {component("0/1",
                   "<properties><property><name>LCMODE</name></property>"
                   "<property><name>LCMODE</name></property></properties>"),
         "a second entry of the list /components/component/properties/property with name LCMODE"},
        {component("0/0-Optics0/0/0/0",
                   transceiver("<physical-channels nc:operation='replace'/>"
                               "<t:physical-channels nc:operation='delete' "
                               "xmlns:t='http://openconfig.net/yang/platform/transceiver'/>")),
         "a second /components/component/transceiver/physical-channels"},
        {component("0/0-Optics0/0/0/0",
                   transceiver(channel("1",
                                       "<config><description>a</description>"
                                       "<description>b</description></config>"))),
         "a second /components/component/transceiver/physical-channels/channel/config/description"},
        {component("0/1", "<name>0/1</name>"), "a second /components/component/name"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        Outcome edit = request("edit-config", kFlexBin, components(c.request));
        // Status 2 puts a repeated child with the faults of a document, not with the edits that
        // were read and then turned down.
        EXPECT_EQ(edit.status, 2);
        EXPECT_EQ(edit.out, "");
        EXPECT_NE(edit.err.find(c.message), std::string::npos) << edit.err;
        // A subtree filter may name an entry twice.
        Outcome read = request("get", kFlexBin, components(c.request));
        EXPECT_EQ(read.status, 0) << read.err;
    }
}

TEST_F(Host, NativeShowsTheRequestAndTraceGoesToStandardError) {
    std::string request = file(
        "request.xml",
        components(component("0/0-Optics0/0/0/1", transceiver("<state><serial-no/></state>"))));
    // Shows the mapping itself: component 0/0-Optics0/0/0/1 has become the native port
    // Optics0/0/0/1, and serial-no the leaf optics-serial-no.
    Outcome native = run({"--native", "get", kFlexBin, request});
    ASSERT_EQ(native.status, 0) << native.err;
    EXPECT_NE(native.out.find("<name>Optics0/0/0/1</name>"), std::string::npos) << native.out;
    EXPECT_NE(native.out.find("<optics-serial-no/>"), std::string::npos) << native.out;

    Outcome traced = run({"--trace", "get", kFlexBin, request});
    ASSERT_EQ(traced.status, 0);
    // The trace goes to standard error, so that the reply on standard output can still be parsed
    // as a document.
    EXPECT_NE(traced.err.find("TRC: YFW: ctx="), std::string::npos);
    EXPECT_NE(traced.out.find("<serial-no>QO24010277</serial-no>"), std::string::npos);
}

// ---- reading XML ----

// The request in UTF-16 with its byte order mark.
std::string utf16(const std::string &ascii, bool big_endian) {
    // FE FF marks big-endian text and FF FE little-endian. Tests that want a document without its
    // mark cut off these two bytes.
    std::string text = big_endian ? "\xFE\xFF" : "\xFF\xFE";
    // An ASCII character becomes its own byte and a zero byte, and which comes first is the byte
    // order: the letter a, 61, is written 00 61 in big-endian. Bytes above 7F would come out as
    // other characters, so the input has to be plain ASCII.
    for (char c : ascii) {
        text += big_endian ? '\0' : c;
        text += big_endian ? c : '\0';
    }
    return text;
}

// Left without its closing bracket, so that a test can add attributes, content or an immediate
// end.
constexpr char kPlatform[] = "<components xmlns='http://openconfig.net/yang/platform'";

TEST_F(Host, DocumentsThatAreNotWellFormedAreRefusedWithTheirPosition) {
    const std::string root = std::string(kPlatform) + "/>";
    // Each body stands on line 2 of a request, inside <components>.
    auto inside = [](const std::string &body) {
        return std::string(kPlatform) + ">\n" + body + "\n</components>";
    };
    struct Case {
        // Rows with zero bytes pass their length, since a string built from a literal would
        // otherwise stop at the first one. In the row of 12 bytes the byte order mark takes two
        // and counts for no column; the third character is half of a surrogate pair, hence 1:3.
        std::string request;
        const char *where;
        const char *message;
    } cases[] = {
        {root + "\nx", "2:1", "text after the root element"},
        {root + "\n<components/>", "2:1", "a second root element"},
        {root + "\n</components>", "2:1", "an end tag after the root element"},
        {"x\n" + root, "1:1", "text before the root element"},
        {"<!DOCTYPE components>\n" + root, "1:1", "a document type declaration"},
        {" <?xml version='1.0'?>" + root, "1:2", "an XML declaration anywhere but at the start"},
        {"<?xml version='1.0' encoding='Shift_JIS'?>" + root, "1:1",
         "declared in Shift_JIS: the host reads UTF-8, UTF-16 and ISO-8859-1"},
        {"<?xml version='1.0' encoding='UTF-16'?>" + root, "1:1",
         "declared in UTF-16 but not written in it"},
        {std::string("\xFF\xFE<\0a\0\x00\xD8/\0>\0", 12), "1:3", "not valid UTF-16"},
        // UTF-16 needs its byte order mark, declared or not.
        {utf16("<?xml version='1.0' encoding='UTF-16'?>" + root, false).substr(2), "1:1",
         "UTF-16 without a byte order mark"},
        {utf16("\n" + root, true).substr(2), "1:1", "UTF-16 without a byte order mark"},
        {inside(std::string("<a>\0</a>", 8)), "2:4", "character U+0000 is not allowed"},
        {inside("<a>\x1b</a>"), "2:4", "character U+001B is not allowed"},
        {inside("<a>\xEF\xBF\xBF</a>"), "2:4", "character U+FFFF is not allowed"},
        {inside("<a>\xC3(</a>"), "2:4", "not valid UTF-8"},
        {inside("<a>\xC0\xAF</a>"), "2:4", "not valid UTF-8"},
        {inside("<a>\xED\xA0\x80</a>"), "2:4", "not valid UTF-8"},
        {inside("<a>&#1;</a>"), "2:4", "&#1; names no character"},
        {inside("<a x='&#xFFFE;'/>"), "2:7", "&#xFFFE; names no character"},
        {inside("<a>&nbsp;</a>"), "2:4", "&nbsp; names no predefined entity"},
        {inside("<a>AT&T</a>"), "2:6", "starts no reference"},
        {inside("<a x='<'/>"), "2:7", "\"<\" in an attribute value"},
        {inside("<a>]]></a>"), "2:4", "\"]]>\" in text"},
        {inside("<!-- a -- b -->"), "2:8", "\"--\" inside a comment"},
        {inside("<a x='1' x='2'/>"), "2:10", "a second attribute x"},
        {inside("<a xmlns:p='u' xmlns:q='u' p:x='' q:x=''/>"), "2:35", "a second attribute q:x"},
        {inside("<p:a/>"), "2:2", "prefix p is not bound"},
        {inside("<a p:x=''/>"), "2:4", "prefix p is not bound"},
        {inside("<a xmlns:p='u'/><p:b/>"), "2:18", "prefix p is not bound"},
        {inside("<a xmlns:p='u'><b/></a><p:c/>"), "2:25", "prefix p is not bound"},
        {inside("<x:/>"), "2:2", "the name x: is no qualified name"},
        {inside("<:a/>"), "2:2", "the name :a is no qualified name"},
        {inside("<a:b:c xmlns:a='u'/>"), "2:2", "the name a:b:c is no qualified name"},
        {inside("<a xmlns:p=''/>"), "2:4", "prefix p bound to no namespace"},
        // An end tag is a name, white space and ">".
        {inside("<a></a b>"), "2:8", "\">\" expected to end an end tag"},
        {inside(std::string("<a></a\0>", 8)), "2:7", "\">\" expected to end an end tag"},
        {inside("<a></\xC3\x97>"), "2:6", "character U+00D7 cannot start a name"},
        // An end tag names the innermost open element, and is refused where
        // it does not, even when the name is that of an outer one.
        {inside("<a><b></a>"), "2:7", "</a> where </b> is expected"},
        {inside("<a><b></b></b></a>"), "2:11", "</b> where </a> is expected"},
        {inside("<ab></a>"), "2:5", "</a> where </ab> is expected"},
        {inside("<a></ab>"), "2:4", "</ab> where </a> is expected"},
        {inside("<a xmlns:p='u'><p:b></b></a>"), "2:21", "</b> where </p:b> is expected"},
        {inside("<a>\n<b/>"), "4:1", "</components> where </a> is expected"},
        {std::string(kPlatform) + "></component>", "1:57",
         "</component> where </components> is expected"},
        // Names are of XML's name characters, each in its place.
        {inside("<a\xC3\x97/>"), "2:3", "character U+00D7 is not allowed in a name"},
        {inside("<a b\xC2\xA0=''/>"), "2:5", "character U+00A0 is not allowed in a name"},
        {inside("<a\xC2\x85/>"), "2:3", "character U+0085 is not allowed"},
        {inside("<a\xCD\xBE/>"), "2:3", "character U+037E is not allowed"},
        {inside("<a\xE3\x80\x80/>"), "2:3", "character U+3000 is not allowed"},
        {inside("<a\xEE\x80\x80/>"), "2:3", "character U+E000 is not allowed"},
        {inside("<a\xE2\x80\x8B/>"), "2:3", "character U+200B is not allowed"},
        {inside("<a\xE2\x80\xA8/>"), "2:3", "character U+2028 is not allowed"},
        {inside("<a\xF3\xB0\x80\x80/>"), "2:3", "character U+F0000 is not allowed"},
        {inside("<\xC2\xB7x/>"), "2:2", "character U+00B7 cannot start a name"},
        {inside("<a \xCC\x80x=''/>"), "2:4", "character U+0300 cannot start a name"},
        {inside("<?a\xC3\x97 x?>"), "2:4", "character U+00D7 is not allowed in a name"},
        {inside("<a\xC3/>"), "2:3", "not valid UTF-8"},
        {inside("<a xmlns:p='u'><p:1b/></a>"), "2:17", "the name p:1b is no qualified name"},
        {inside("<a xmlns:p='u'><p:\xC2\xB7x/></a>"), "2:17", "the name p:\xC2\xB7x is no"},
        // The XML declaration: version 1.x, then encoding and standalone.
        {"<?xml version='1.0' foo='x'?>" + root, "1:21", "unknown pseudo-attribute foo"},
        {"<?xml version='1.0' version='1.0'?>" + root, "1:21", "version twice or out of order"},
        {"<?xml version='1.0' standalone='no' encoding='UTF-8'?>" + root, "1:37",
         "encoding twice or out of order"},
        {"<?xml encoding='UTF-8' version='1.0'?>" + root, "1:7", "starts with its version"},
        {"<?xml version='1.0'encoding='UTF-8'?>" + root, "1:20", "white space expected"},
        {"<?xml ?>" + root, "1:7", "the XML declaration has no version"},
        {"<?xml version='1.0' encoding=''?>" + root, "1:31", "\"\" is no encoding name"},
        {"<?xml version='1.0' encoding='8859-1'?>" + root, "1:31", "\"8859-1\" is no encoding"},
        {"<?xml version='1.0' standalone='maybe'?>" + root, "1:33",
         "standalone \"maybe\" is neither yes nor no"},
        {"<?xml version='2.0'?>" + root, "1:16", "XML version \"2.0\" is not 1.x"},
        {"<?xml version='1.'?>" + root, "1:16", "XML version \"1.\" is not 1.x"},
        {"<?xml version='1.0' encoding='UTF-8'", "1:1", "the XML declaration is not closed"},
        // A processing instruction's target: a name without a colon, then
        // white space.
        {"<?a:b x?>\n" + root, "1:4", "a colon in the target"},
        {inside("<?ab\"x?>"), "2:5", "white space expected after the target"},
        {inside("<?1ab x?>"), "2:3", "a name expected"},
        // A second byte order mark is text.
        {"\xFF\xFE" + utf16(root, false), "1:1", "text before the root element"},
        {"\xEF\xBB\xBF\xEF\xBB\xBF" + root, "1:1", "text before the root element"},
        // Namespaces are compared as they read, references resolved and
        // white space written as such a blank.
        {inside("<a xmlns:p='http://www.w3.org/XML/1998/namespac&#101;'/>"), "2:4",
         "a reserved prefix or namespace in xmlns:p"},
        {inside("<a xmlns='http://www.w3.org/2000/xmlns&#x2F;'/>"), "2:4",
         "the default namespace bound to a reserved one"},
        {inside("<a xmlns:p='&#117;' xmlns:q='u' p:x='' q:x=''/>"), "2:40",
         "a second attribute q:x"},
        {inside("<a xmlns:p='u&#32;v' xmlns:q='u\tv' p:x='' q:x=''/>"), "2:43",
         "a second attribute q:x"},
        // Columns count characters, and a carriage return ends a line too.
        {inside("<a>\xC3\xA9</a><p:b/>"), "2:10", "prefix p is not bound"},
        {"\xEF\xBB\xBF<p:components/>", "1:2", "prefix p is not bound"},
        {std::string(kPlatform) + ">\r\n\r<p:a/></components>", "3:2", "prefix p is not bound"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.request);
        // A read is enough, because these faults are found while the document is parsed.
        Outcome o = request("get", kFlexBin, c.request);
        EXPECT_EQ(o.status, 2);
        EXPECT_EQ(o.out, "");
        // The place is searched for with the file name in front and a colon and blank behind it,
        // so 2:1 cannot be satisfied by 2:10 or 12:1.
        EXPECT_NE(o.err.find(std::string("request.xml:") + c.where + ": "), std::string::npos)
            << o.err;
        EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
    }
}

TEST_F(Host, DocumentsAtTheEdgesOfWellFormedAreRead) {
    const std::string root = std::string(kPlatform) + "/>";
    auto inside = [](const std::string &body) {
        return std::string(kPlatform) + ">" + body + "</components>";
    };
    // Counterparts to the refusals above, which keep the parser from being stricter than XML. The
    // middle dot U+00B7 and the accent U+0300 may stand inside a name though not at its start, the
    // XML declaration may have blanks around its equals signs, version 1.1 is read, and a
    // processing instruction may consist of its target alone.
    const std::string cases[] = {
        // Name characters beyond ASCII that XML allows, where it allows them.
        inside(
            "<\xC3\x80 b\xC3\xA9\xCC\x80\xC2\xB7=''/><\xE2\x81\xB0-\xE2\x80\xBF\xF0\x90\x80\x80/>"),
        inside("<a xmlns:p='u' p:\xC3\xA9=''/>"),
        "<?xml version = '1.0' encoding = \"UTF-8\" standalone = 'yes' ?>" + root,
        "<?xml version='1.0' standalone='no'?>" + root,
        "<?xml version='1.1'?>" + root,
        "<?ab x?><?ab?><?xml-model\thref='m'?>" + root,
        inside("<?ab x?>"),
    };
    for (const std::string &c : cases) {
        SCOPED_TRACE(c);
        Outcome o = request("get", kFlexBin, c);
        EXPECT_EQ(o.status, 0) << o.err;
        // Nothing may be said on standard error either, so accepting a document with a complaint
        // does not pass.
        EXPECT_EQ(o.err, "");
    }
}

TEST_F(Host, NamespacesWrittenWithReferencesAreTheOnesTheySpell) {
    std::string device = read_file(kFlexBin);
    // The reference stands for the letter r, so the device's namespace reads as before although
    // its characters differ. 22 is the length of the text replaced.
    device.replace(device.find("controller-optics-oper"), 22, "controller-optics-ope&#114;");
    // The last letter of each of the three namespaces is a reference: 109 is m, hexadecimal 65 is
    // e and 72 is r. The prefix xml may be bound to its own namespace, and it has to be recognised
    // as that one in spite of the reference.
    std::string serial_no =
        "<components xmlns='http://openconfig.net/yang/platfor&#109;' "
        "xmlns:xml='http://www.w3.org/XML/1998/namespac&#x65;'><component>"
        "<name>0/0-Optics0/0/0/0</name>"
        "<transceiver xmlns='http://openconfig.net/yang/platform/transceive&#x72;'>"
        "<state><serial-no/></state></transceiver></component></components>";
    // Written out instead of calling components(), because the declarations are what is tried. The
    // prefix t stands for the module of the identities, so t:FEC_DISABLED has to be resolved
    // through its namespace and not by a prefix the host expects.
    std::string delete_and_fec =
        "<components xmlns='http://openconfig.net/yang/platform' "
        "xmlns:nc='urn:ietf:params:xml:ns:netconf:base:1.&#48;' "
        "xmlns:t='http://openconfig.net/yang/platform-type&#115;'>" +
        component("0/0-Optics0/0/0/0",
                  transceiver("<config><fec-mode>t:FEC_DISABLED</fec-mode></config>"
                              "<physical-channels><channel nc:operation='delete'><index>1</index>"
                              "</channel></physical-channels>")) +
        "</components>";
    struct Case {
        const char *what;
        const char *command;
        std::string device;
        std::string request;
        // In the first two rows these texts can appear only if the namespaces were recognised: a
        // value fetched from the device, or an element of the native edit. In the third, being
        // read at all is the point.
        std::vector<std::string> shows;
    } cases[] = {
        {"the request's and the device's",
         "get",
         file("device.xml", device),
         serial_no,
         {"<serial-no>NW2305180042</serial-no>"}},
        {"an operation's and an identity's",
         "edit-config",
         kFlexBin,
         delete_and_fec,
         {"<optics-lane nc:operation=\"remove\">", "<fec-mode>fec-disabled</fec-mode>"}},
        // A tab written as such reads as a blank: two namespaces.
        {"white space",
         "get",
         kFlexBin,
         std::string(kPlatform) + " xmlns:p='u&#9;v' xmlns:q='u\tv' p:x='' q:x=''/>",
         {"<components"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Outcome o = request(c.command, c.device, c.request);
        EXPECT_EQ(o.status, 0) << o.err;
        for (const std::string &shown : c.shows)
            EXPECT_NE(o.out.find(shown), std::string::npos) << o.out;
    }
}

// A prefix or the default namespace bound again below an element is bound
// as before once that element ends, in a request and in a device.
TEST_F(Host, BindingsEndWithTheirElement) {
    std::string device = read_file(kFlexBin);
    // A length of 0 makes this an insertion. The foreign element binds the default namespace anew,
    // and if that outlasted it, the device's elements behind it would no longer be found.
    device.replace(device.find("<optics-info>"), 0,
                   "<vendor-note xmlns='urn:other' xmlns:oc='urn:other'>oc:x</vendor-note>");
    // The name element binds t to another module and ends before the identity is read. If the
    // inner binding lasted, t:FEC_DISABLED would belong to urn:other, and an identity of another
    // module is refused.
    std::string fec_mode =
        "<components xmlns='http://openconfig.net/yang/platform' "
        "xmlns:t='http://openconfig.net/yang/platform-types'><component>"
        "<name xmlns:t='urn:other' xmlns='http://openconfig.net/yang/platform'>"
        "0/0-Optics0/0/0/0</name>" +
        transceiver("<config><fec-mode>t:FEC_DISABLED</fec-mode></config>") +
        "</component></components>";
    Outcome edit = request("edit-config", kFlexBin, fec_mode);
    EXPECT_EQ(edit.status, 0) << edit.err;
    EXPECT_NE(edit.out.find("<fec-mode>fec-disabled</fec-mode>"), std::string::npos) << edit.out;

    Outcome read = request(
        "get", file("device.xml", device),
        components(component("0/0-Optics0/0/0/0", transceiver("<state><serial-no/></state>"))));
    EXPECT_EQ(read.status, 0) << read.err;
    EXPECT_NE(read.out.find("<serial-no>NW2305180042</serial-no>"), std::string::npos) << read.out;
}

TEST_F(Host, TheTextOfAnElementIsAllOfItsCharacterData) {
    // Comments, processing instructions and the marks of a CDATA section vanish and the text
    // around them joins up. Blanks count, even where there is nothing else. A carriage return with
    // its line feed reads as one line feed, and the reference to U+263A comes out as its three
    // UTF-8 bytes.
    struct Case {
        const char *written;
        const char *edited;  // the native description
    } cases[] = {
        {"to r1<!-- c --> port 1", "to r1 port 1"},
        {"to r1<![CDATA[ port]]> 1", "to r1 port 1"},
        {"to r1<?note x?> port 1", "to r1 port 1"},
        {"to<!-- a --> <![CDATA[r1]]>", "to r1"},
        {"  ", "  "},
        {"a &lt;b&gt; &amp; &#x263A;", "a &lt;b&gt; &amp; \xE2\x98\xBA"},
        {"line 1\r\nline 2", "line 1\nline 2"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.written);
        Outcome o =
            request("edit-config", kFlexBin,
                    components(component(
                        "0/0-Optics0/0/0/0",
                        transceiver(channel("1", std::string("<config><description>") + c.written +
                                                     "</description></config>")))));
        ASSERT_EQ(o.status, 0) << o.err;
        EXPECT_NE(o.out.find(std::string("<description>") + c.edited + "</description>"),
                  std::string::npos)
            << o.out;
    }
    // A key split so selects its entry.
    Outcome read = request("get", kFlexBin,
                           components(component("0/0-Optics<!-- port -->0/0/0/<![CDATA[0]]>",
                                                transceiver("<state><serial-no/></state>"))));
    ASSERT_EQ(read.status, 0) << read.err;
    EXPECT_NE(read.out.find("<serial-no>NW2305180042</serial-no>"), std::string::npos) << read.out;
}

TEST_F(Host, DocumentsInUtf8Utf16AndIso88591AreRead) {
    // The text goes in as bytes, so a caller has to supply it in the encoding that the document is
    // going to have.
    auto describing = [](const std::string &text) {
        return components(component(
            "0/0-Optics0/0/0/0",
            transceiver(channel("1", "<config><description>" + text + "</description></config>"))));
    };
    // The expected text is in UTF-8 whatever the request was written in: the accented letter is
    // the single byte E9 in ISO-8859-1 and C3 A9 in the output. The big-endian request has no XML
    // declaration and has to be recognised by its byte order mark.
    struct Case {
        const char *what;
        std::string request;
        const char *description;
    } cases[] = {
        {"UTF-8 declared",
         "<?xml version='1.0' encoding='utf-8' standalone='yes'?>\n" + describing("caf\xC3\xA9"),
         "caf\xC3\xA9"},
        {"UTF-8 with its byte order mark, comments and instructions around the root",
         "\xEF\xBB\xBF<!-- all -->\n" + describing("caf\xC3\xA9") + "\n<?done?>\n<!-- end -->\n",
         "caf\xC3\xA9"},
        {"ISO-8859-1", "<?xml version='1.0' encoding='ISO-8859-1'?>" + describing("caf\xE9"),
         "caf\xC3\xA9"},
        {"UTF-16, little-endian",
         utf16("<?xml version='1.0' encoding='UTF-16'?>" + describing("to r1"), false), "to r1"},
        {"UTF-16, big-endian", utf16(describing("to r1"), true), "to r1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Outcome o = request("edit-config", kFlexBin, c.request);
        EXPECT_EQ(o.status, 0) << o.err;
        EXPECT_NE(o.out.find(std::string("<description>") + c.description + "</description>"),
                  std::string::npos)
            << o.out;
    }
}

TEST_F(Host, DeviceNumbersOutOfRangeAreRefused) {
    std::string request = file("request.xml", components(""));
    // Values are chosen to show a wrap. 4294967303 is 2 to the 32nd plus 7 and would pass for
    // router type 7, and 4294967296 would become index 0; 4294967295 is the largest index that
    // fits. Blanks and a plus sign around a router type are accepted, further words are not.
    struct Case {
        std::string device;
        int status;
        // In the row with 1:26 the device tag takes 24 characters and the bracket of
        // interface-index is the 25th, so the position is that of the element's name.
        const char *message;
    } cases[] = {
        {"<device router-type='4294967303'/>", 2,
         "1:2: router-type \"4294967303\" is not a signed"},
        {"<device router-type='-2147483649'/>", 2, "router-type \"-2147483649\" is not a signed"},
        {"<device router-type='7 routers'/>", 2, "router-type \"7 routers\" is not a signed"},
        {"<device router-type=' +7 '/>", 0, ""},
        {"<device router-type='7'><interface-index name='x' index='4294967296'/></device>", 2,
         "1:26: index \"4294967296\" is not an unsigned 32-bit number"},
        {"<device router-type='7'><interface-index name='x' index='-1'/></device>", 2,
         "index \"-1\" is not an unsigned"},
        {"<device router-type='7'><interface-index name='x' index='4294967295'/></device>", 0, ""},
        {"<device router-type='7'>\n<p:optics-oper/></device>", 2, "device.xml:2:2: prefix p"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.device);
        Outcome o = run({"get", file("device.xml", c.device), request});
        EXPECT_EQ(o.status, c.status) << o.err;
        // An empty text is found in any string, so the accepted rows are decided by the status
        // alone.
        EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
    }
}

// The parser writes over parts of a document's text as it reads it; the
// positions of faults found after it, as those found before it, are still
// those of the file as written.
TEST_F(Host, FaultsAfterParsingArePlacedInTheFileAsWritten) {
    constexpr char kOptics[] =
        "<optics-oper xmlns='urn:kelvra:yang:Kelvra-Telmos-controller-optics-oper'>";
    constexpr char kNetconf[] = " xmlns:nc='urn:ietf:params:xml:ns:netconf:base:1.0'";
    // Well-formed partners for the rows, under names of their own, so that the files written in
    // the loop do not replace them.
    std::string request_file = file("plain-request.xml", components(""));
    std::string device_file = file("plain-device.xml", "<device router-type='7'/>");
    struct Case {
        const char *which;
        std::string device;
        std::string request;
        std::string where;
    } cases[] = {
        {"device",
         "<device\n router-type='7'>\n" + std::string(kOptics) +
             "<a>&amp;&#233;\r\n</a>\r\n<b\nnc:operation='frob'" + kNetconf +
             "/></optics-oper></device>",
         "", "device.xml:6:1: unknown operation frob"},
        {"device",
         "<device router-type='7'>\n" + std::string(kOptics) +
             "\n<a>\xC3\xA9&lt;\xC3\xA9</a><b></c></optics-oper></device>",
         "", "device.xml:3:17: </c> where </b> is expected"},
        {"request", "",
         "<components\nxmlns='http://openconfig.net/yang/platform'>\n"
         "<component><name>a&amp;b</name></component><component nc:operation='zap'" +
             std::string(kNetconf) + "/></components>",
         "request.xml:3:55: unknown operation zap"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.which);
        // An empty text stands for the plain file, so a row spells out the faulty document alone.
        std::string device = c.device.empty() ? device_file : file("device.xml", c.device);
        std::string request = c.request.empty() ? request_file : file("request.xml", c.request);
        Outcome o = run({"get", device, request});
        EXPECT_EQ(o.status, 2);
        EXPECT_NE(o.err.find(c.where), std::string::npos) << o.err;
    }
}

// A prefix is found in one look-up however many are in scope: n of them
// used by n attributes, n elements or n leaves of a device take a fraction
// of a second, where a search through the declarations would take minutes.
TEST_F(Host, ThousandsOfPrefixesInScopeAreReadInLinearTime) {
    constexpr int kPrefixes = 100000;
    std::string declared, used, children, leaves;
    for (int i = 0; i < kPrefixes; ++i) {
        // Each prefix has a namespace of its own. Had two of them shared one, their attributes
        // named a would be the same attribute twice and the document would be refused.
        std::string p = "p" + std::to_string(i);
        declared += " xmlns:" + p + "='urn:example:" + std::to_string(i) + "'";
        used += " " + p + ":a=''";
        // The elements use p0, the first prefix declared, and the device's leaves use o, declared
        // last, so a search through the declarations from either end would be slow in one of the
        // two cases.
        children += "<p0:c/>";
        leaves += "<o:x>1</o:x>";
    }
    std::string optics = "urn:kelvra:yang:Kelvra-Telmos-controller-optics-oper";
    std::string device = "<device router-type='7'" + declared + " xmlns:o='" + optics +
                         "'><o:optics-oper><o:optics-ports><o:optics-port>"
                         "<o:name>Optics0/0/0/0</o:name>" +
                         leaves + "</o:optics-port></o:optics-ports></o:optics-oper></device>";
    struct Case {
        const char *what;
        std::string device;
        std::string request;
        const char *reply;
    } cases[] = {
        {"attributes", kFlexBin, std::string(kPlatform) + declared + used + "/>", "<components"},
        {"elements", kFlexBin, std::string(kPlatform) + declared + ">" + children + "</components>",
         "<components"},
        // The port is fetched, and its component named, only if its namespace was found.
        {"device leaves", file("device.xml", device),
         components(component("0/0-Optics0/0/0/0", "")), "<name>0/0-Optics0/0/0/0</name>"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The steady clock does not jump when the system time is set. The time measured includes
        // writing the request and starting the host, so the limit of 5 seconds is kept well above
        // the reading itself.
        auto start = std::chrono::steady_clock::now();
        Outcome o = request("get", c.device, c.request);
        std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        EXPECT_EQ(o.status, 0) << o.err;
        EXPECT_NE(o.out.find(c.reply), std::string::npos);
        EXPECT_LT(took.count(), 5.0);
    }
}

TEST_F(Host, TooDeepRequestIsRefusedNotCut) {
    std::string deep;
    // Each round wraps the text so far once more, so 70 elements stand one inside the other, with
    // the root around them.
    for (int i = 0; i < 70; ++i) deep = "<a>" + deep + "</a>";
    Outcome o = request("get", kFlexBin, components(deep));
    // Exceeding the depth has to be an error with no output. Cutting the tree at the limit would
    // answer a request that was not the one sent.
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.out, "");
    EXPECT_NE(o.err.find("nested deeper than 64 elements"), std::string::npos) << o.err;
}

}  // namespace
