// The optics configuration below an interface-configuration entry, as the
// walker sees it, and the entry point the interface tree hands it to.
#include "native/optics_cfg.h"
#include "oc_transceiver/namespaces.h"
#include "oc_transceiver/xo.h"

#define OCT_XO_MODULE kelvratelmoscontrolleropticscfg
#define OPTICS_PATH "/a1:interface-configurations/a1:interface-configuration/optics"

namespace {
constexpr xo_module kModule = {kNsOpticsCfg, false};
}

XO_MODULE_DEFAULTS()

XO_DEFAULT_LIST(rx_threshold, "rx-threshold", lvla_optics_rxthresholds_rxthreshold,
                OPTICS_PATH "/rx-thresholds/rx-threshold", KEYS("rx-threshold-type"));
XO_CONTAINER(rx_thresholds, "rx-thresholds", lvla_optics_rxthresholds, &rx_threshold);

XO_DEFAULT_LIST(srlg, "optics-network-srlg", lvla_optics_opticsnetworksrlgs_opticsnetworksrlg,
                OPTICS_PATH "/optics-network-srlgs/optics-network-srlg", KEYS("set-id"));
XO_CONTAINER(srlgs, "optics-network-srlgs", lvla_optics_opticsnetworksrlgs, &srlg);

XO_CONTAINER(dwdm_carrier, "optics-dwdm-carrier", lvla_optics_opticsdwdmcarrier);

XO_LEAF(lane_description, "description", lvla_optics_opticslane_description);
XO_LEAF(lane_index, "index", lvla_optics_opticslane_index);
XO_LIST(lane, "optics-lane", lvla_optics_opticslanes_opticslane,
        OPTICS_PATH "/optics-lanes/optics-lane", KEYS("index"), &lane_description, &lane_index);
XO_CONTAINER(lanes, "optics-lanes", lvla_optics_opticslanes, &lane);

XO_DEFAULT_LIST(tx_threshold, "tx-threshold", lvla_optics_txthresholds_txthreshold,
                OPTICS_PATH "/tx-thresholds/tx-threshold", KEYS("tx-threshold-type"));
XO_CONTAINER(tx_thresholds, "tx-thresholds", lvla_optics_txthresholds, &tx_threshold);

XO_CONTAINER(optics, "optics", lvla_optics, &rx_thresholds, &srlgs, &dwdm_carrier, &lanes,
             &tx_thresholds);

XO_GENERATED_HOOK(OCT_XO_NAME(lvla_interface_configuration_parse_augments))

XO_UNMAPPED_LEAF(lvla_optics_opticscdhighthreshold);
XO_UNMAPPED_LEAF(lvla_optics_opticscdlowthreshold);
XO_UNMAPPED_LEAF(lvla_optics_opticscdmax);
XO_UNMAPPED_LEAF(lvla_optics_opticscdmin);
XO_UNMAPPED_LEAF(lvla_optics_opticsdescription);
XO_UNMAPPED_LEAF(lvla_optics_opticsdgdhighthreshold);
XO_UNMAPPED_LEAF(lvla_optics_opticsdwdmcarrier_gridtype);
XO_UNMAPPED_LEAF(lvla_optics_opticsdwdmcarrier_paramtype);
XO_UNMAPPED_LEAF(lvla_optics_opticsdwdmcarrier_paramvalue);
XO_UNMAPPED_LEAF(lvla_optics_opticsfec);
XO_UNMAPPED_LEAF(lvla_optics_opticslbchighthreshold);
XO_UNMAPPED_LEAF(lvla_optics_opticsloopback);
XO_UNMAPPED_LEAF(lvla_optics_opticsnetworksrlg_setid);
XO_UNMAPPED_LEAF(lvla_optics_opticsnetworksrlg_srlg1);
XO_UNMAPPED_LEAF(lvla_optics_opticsnetworksrlg_srlg2);
XO_UNMAPPED_LEAF(lvla_optics_opticsnetworksrlg_srlg3);
XO_UNMAPPED_LEAF(lvla_optics_opticsnetworksrlg_srlg4);
XO_UNMAPPED_LEAF(lvla_optics_opticsnetworksrlg_srlg5);
XO_UNMAPPED_LEAF(lvla_optics_opticsnetworksrlg_srlg6);
XO_UNMAPPED_LEAF(lvla_optics_opticsosnrlowthreshold);
XO_UNMAPPED_LEAF(lvla_optics_opticsotsamplifierchannelpower);
XO_UNMAPPED_LEAF(lvla_optics_opticsotsamplifiercontrolmode);
XO_UNMAPPED_LEAF(lvla_optics_opticsotsamplifiergain);
XO_UNMAPPED_LEAF(lvla_optics_opticsotsamplifiergaindegradehighthreshold);
XO_UNMAPPED_LEAF(lvla_optics_opticsotsamplifiergaindegradelowthreshold);
XO_UNMAPPED_LEAF(lvla_optics_opticsotsamplifiergainrange);
XO_UNMAPPED_LEAF(lvla_optics_opticsotsamplifiertilt);
XO_UNMAPPED_LEAF(lvla_optics_opticsotschannelpowermaxdelta);
XO_UNMAPPED_LEAF(lvla_optics_opticsotsosri);
XO_UNMAPPED_LEAF(lvla_optics_opticsotsrxvoaattenuation);
XO_UNMAPPED_LEAF(lvla_optics_opticsotssafetycontrolmode);
XO_UNMAPPED_LEAF(lvla_optics_opticsotstxvoaattenuation);
XO_UNMAPPED_LEAF(lvla_optics_opticsperformancemonitoring);
XO_UNMAPPED_LEAF(lvla_optics_opticstransmitpower);
XO_UNMAPPED_LEAF(lvla_optics_opticstransmitshutdown);
XO_UNMAPPED_LEAF(lvla_optics_rxthreshold_rxthreshold);
XO_UNMAPPED_LEAF(lvla_optics_rxthreshold_rxthresholdtype);
XO_UNMAPPED_LEAF(lvla_optics_txthreshold_txthreshold);
XO_UNMAPPED_LEAF(lvla_optics_txthreshold_txthresholdtype);

OCT_EXPORT dovex OCT_XO_NAME(augment_lvla_interface_configuration)(yfw_map_ctx *ctx,
                                                                   const yfw_node *in,
                                                                   yfw_node *out) {
    const char *fn = __func__;
    return oct_framed(ctx, fn, in, out, [&] {
        if (!oct_children_of(in).readable) {
            OCT_ERROR(ctx, fn, "Failed to get subtrees!");
            return dovex{DOVEX_MALFORMED_SUBTREE};
        }
        if (!in->tag) {
            OCT_ERROR(ctx, fn, "Tag name is not available!");
            return dovex{DOVEX_MALFORMED_SUBTREE};
        }
        OCT_TRACE(ctx, fn, "Processing tag '%s'", in->tag);
        if (yfw_map_do_these_match(in->tag, optics.tag)) return xo_walk(ctx, optics, in, out);
        if (yfw_map_do_these_match(kModule.ns, in->ns)) {
            OCT_TRACE(ctx, fn, "Unsupported tag. Ignoring.");
            return dovex{DOVEX_OK};
        }
        return OCT_XO_NAME(lvla_interface_configuration_parse_augments)(ctx, in, out);
    });
}
