// A request session with the trees a test walks, released at the end.
#ifndef OCT_TESTS_FIXTURE_H
#define OCT_TESTS_FIXTURE_H

#include <string>
#include <vector>

#include "yfw/host.h"

// Declares an exported walker of the library, to be called as a framework
// calls it.
#define EXPORTED_WALKER(name) \
    extern "C" dovex name(yfw_map_ctx *, const vorm_yfw_datatree *, vorm_yfw_datatree *)

// The exported converters that translate a value through a value table.
#define TABLE_CONVERTER(name) \
    extern "C" const char *name(yfw_map_ctx *, const vorm_yfw_datatree *, vorm_yfw_datatree *)
TABLE_CONVERTER(oc_trans_present_to_low);
TABLE_CONVERTER(oc_trans_formfactor_to_low);
TABLE_CONVERTER(oc_trans_conntype_to_low);
TABLE_CONVERTER(oc_trans_sdh_comp_code_to_low);
TABLE_CONVERTER(oc_trans_otn_comp_to_low);
TABLE_CONVERTER(oc_trans_eth_comp_to_low);
TABLE_CONVERTER(oc_trans_eth_fec_mode_high_to_low);
TABLE_CONVERTER(oc_trans_present_to_high);
TABLE_CONVERTER(oc_trans_formfactor_to_high);
TABLE_CONVERTER(oc_trans_conntype_to_high);
TABLE_CONVERTER(oc_trans_sdh_comp_code_to_high);
TABLE_CONVERTER(oc_trans_otn_comp_to_high);
TABLE_CONVERTER(oc_trans_eth_comp_to_high);
TABLE_CONVERTER(oc_trans_eth_fec_mode_low_to_high);
TABLE_CONVERTER(oc_convert_oper_fec_mode_to_high);

// A generated handler is only a default: a definition elsewhere takes its
// place. Defines container handler `name`, which answers with the skip
// status while `flag` is set and otherwise hands on to the model's default
// container handler `fallback`.
#define SKIPPING_CONTAINER_HANDLER(name, fallback, flag)                                 \
    extern "C" dovex fallback(yfw_map_ctx *, const vorm_yfw_datatree *, uint32_t,        \
                              vorm_yfw_datatree *);                                      \
    extern "C" dovex name(yfw_map_ctx *ctx, const vorm_yfw_datatree *in, uint32_t count, \
                          vorm_yfw_datatree *out) {                                      \
        return flag ? DOVEX_SUBTREE_SKIP : fallback(ctx, in, count, out);                \
    }

// A native tree of a fixture, as XML, with the walker it is read by.
struct native_tree {
    yfw_walker walker;
    const char *xml;
};

// The FEC trees of transceiver 0/0-Optics0/0/0/1, which several fixtures
// read beside their own trees: its 100G controller runs standard FEC and its
// terminal-device transceiver has FEC enabled.
extern const native_tree kEthernetFecOfPort1;
extern const native_tree kTerminalDeviceFecOfPort1;

class Request {
  public:
    explicit Request(uint32_t code);
    ~Request();
    Request(const Request &) = delete;
    Request &operator=(const Request &) = delete;

    yfw_map_ctx *ctx() { return yfw_session_ctx(session_); }
    yfw_map_state *state() { return ctx()->state; }
    yfw_session *session() { return session_; }

    // Parses XML into a tree the request owns and gives its first element.
    vorm_yfw_datatree *input(const std::string &xml);
    // The root of an empty tree the request owns.
    vorm_yfw_datatree *output();

    // Texts of one log, oldest first.
    std::vector<std::string> lines(int log);
    // Turns on both trace channels at every level.
    void trace_everything();

  private:
    yfw_session *session_;
    std::vector<yfw_tree *> trees_;
};

#endif
