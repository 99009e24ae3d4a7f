// The two performance-monitoring trees as the walker sees them: the current
// tree, the previous flex-interval bins of OTU, optics and Ethernet ports,
// and the history tree, their 30-second bins.
#include "native/pmengine_oper.h"
#include "oc_transceiver/namespaces.h"
#include "oc_transceiver/xo.h"

#define OCT_XO_MODULE kelvratelmospmengineoper

namespace {
constexpr xo_module kModule = {kNsPmengineOper, true};
}

XO_MODULE_DEFAULTS()

XO_LEAF(otu_ec_bits_data, "data", lvla_performancemanagement_ecbits_data);
XO_CONTAINER(otu_ec_bits, "ec-bits", lvla_performancemanagement_otuprevflexintervalfec_ecbits,
             &otu_ec_bits_data);
XO_LEAF(otu_uc_words_data, "data", lvla_performancemanagement_ucwords_data);
XO_CONTAINER(otu_uc_words, "uc-words", lvla_performancemanagement_otuprevflexintervalfec_ucwords,
             &otu_uc_words_data);
XO_DEFAULT_LIST(otu_fec, "otu-prev-flex-interval-fec",
                lvla_performancemanagement_otuprevflexintervalfecs_otuprevflexintervalfec,
                OCT_PM_OTU_PORT
                "/otu-prev/otu-prev-flex-interval/otu-prev-flex-interval-fecs/"
                "otu-prev-flex-interval-fec",
                KEYS("number"), &otu_ec_bits, &otu_uc_words);
XO_CONTAINER(otu_fecs, "otu-prev-flex-interval-fecs",
             lvla_performancemanagement_otuprevflexinterval_otuprevflexintervalfecs, &otu_fec);
XO_CONTAINER(otu_interval, "otu-prev-flex-interval",
             lvla_performancemanagement_otuprev_otuprevflexinterval, &otu_fecs);
XO_CONTAINER(otu_prev, "otu-prev", lvla_performancemanagement_otuport_otuprev, &otu_interval);
XO_LIST(otu_port, "otu-port", lvla_performancemanagement_otuports_otuport, OCT_PM_OTU_PORT,
        KEYS("name"), &otu_prev);
XO_CONTAINER(otu_ports, "otu-ports", lvla_performancemanagement_otu_otuports, &otu_port);
XO_CONTAINER(otu, "otu", lvla_performancemanagement_otu, &otu_ports);

XO_LEAF(lbc_minimum, "minimum", lvla_performancemanagement_lbc_minimum);
XO_LEAF(lbc_average, "average", lvla_performancemanagement_lbc_average);
XO_LEAF(lbc_maximum, "maximum", lvla_performancemanagement_lbc_maximum);
XO_LEAF(lbc_min_time, "min-time", lvla_performancemanagement_lbc_mintime);
XO_LEAF(lbc_max_time, "max-time", lvla_performancemanagement_lbc_maxtime);
XO_CONTAINER(lbc, "lbc", lvla_performancemanagement_opticsprevflexintervaloptic_lbc, &lbc_minimum,
             &lbc_average, &lbc_maximum, &lbc_min_time, &lbc_max_time);
XO_LEAF(opt_minimum, "minimum", lvla_performancemanagement_opt_minimum);
XO_LEAF(opt_average, "average", lvla_performancemanagement_opt_average);
XO_LEAF(opt_maximum, "maximum", lvla_performancemanagement_opt_maximum);
XO_LEAF(opt_min_time, "min-time", lvla_performancemanagement_opt_mintime);
XO_LEAF(opt_max_time, "max-time", lvla_performancemanagement_opt_maxtime);
XO_CONTAINER(opt, "opt", lvla_performancemanagement_opticsprevflexintervaloptic_opt, &opt_minimum,
             &opt_average, &opt_maximum, &opt_min_time, &opt_max_time);
XO_LEAF(opr_minimum, "minimum", lvla_performancemanagement_opr_minimum);
XO_LEAF(opr_average, "average", lvla_performancemanagement_opr_average);
XO_LEAF(opr_maximum, "maximum", lvla_performancemanagement_opr_maximum);
XO_LEAF(opr_min_time, "min-time", lvla_performancemanagement_opr_mintime);
XO_LEAF(opr_max_time, "max-time", lvla_performancemanagement_opr_maxtime);
XO_CONTAINER(opr, "opr", lvla_performancemanagement_opticsprevflexintervaloptic_opr, &opr_minimum,
             &opr_average, &opr_maximum, &opr_min_time, &opr_max_time);
XO_LEAF(lane_number, "number", lvla_performancemanagement_opticsprevflexintervaloptic_number);
XO_LEAF(valid, "valid", lvla_performancemanagement_opticsprevflexintervaloptic_valid);
XO_LEAF(flex_bin_interval, "flex-bin-interval",
        lvla_performancemanagement_opticsprevflexintervaloptic_flexbininterval);
XO_LIST(lane, "optics-prev-flex-interval-optic",
        lvla_performancemanagement_opticsprevflexintervaloptics_opticsprevflexintervaloptic,
        OCT_PM_OPTICS_LANE, KEYS("number"), &lane_number, &lbc, &opt, &opr, &valid,
        &flex_bin_interval);
XO_CONTAINER(lanes, "optics-prev-flex-interval-optics",
             lvla_performancemanagement_opticsprevflexinterval_opticsprevflexintervaloptics, &lane);
XO_CONTAINER(optics_interval, "optics-prev-flex-interval",
             lvla_performancemanagement_opticsprev_opticsprevflexinterval, &lanes);
XO_CONTAINER(optics_prev, "optics-prev", lvla_performancemanagement_opticsport_opticsprev,
             &optics_interval);
XO_LIST(optics_port, "optics-port", lvla_performancemanagement_opticsports_opticsport,
        OCT_PM_OPTICS_PORT, KEYS("name"), &optics_prev);
XO_CONTAINER(optics_ports, "optics-ports", lvla_performancemanagement_optics_opticsports,
             &optics_port);
XO_CONTAINER(optics, "optics", lvla_performancemanagement_optics, &optics_ports);

XO_LEAF(ethernet_ec_bits_data, "data", lvlb_performancemanagement_ecbits_data);
XO_CONTAINER(ethernet_ec_bits, "ec-bits",
             lvla_performancemanagement_ethernetprevflexintervalfec_ecbits, &ethernet_ec_bits_data);
XO_LEAF(ethernet_uc_words_data, "data", lvlb_performancemanagement_ucwords_data);
XO_CONTAINER(ethernet_uc_words, "uc-words",
             lvla_performancemanagement_ethernetprevflexintervalfec_ucwords,
             &ethernet_uc_words_data);
XO_DEFAULT_LIST(ethernet_fec, "ethernet-prev-flex-interval-fec",
                lvla_performancemanagement_ethernetprevflexintervalfecs_ethernetprevflexintervalfec,
                OCT_PM_ETHERNET_PORT
                "/ethernet-prev/ethernet-prev-flex-interval/ethernet-prev-flex-interval-fecs/"
                "ethernet-prev-flex-interval-fec",
                KEYS("number"), &ethernet_ec_bits, &ethernet_uc_words);
XO_CONTAINER(ethernet_fecs, "ethernet-prev-flex-interval-fecs",
             lvla_performancemanagement_ethernetprevflexinterval_ethernetprevflexintervalfecs,
             &ethernet_fec);
XO_CONTAINER(ethernet_interval, "ethernet-prev-flex-interval",
             lvla_performancemanagement_ethernetprev_ethernetprevflexinterval, &ethernet_fecs);
XO_CONTAINER(ethernet_prev, "ethernet-prev", lvla_performancemanagement_ethernetport_ethernetprev,
             &ethernet_interval);
XO_LIST(ethernet_port, "ethernet-port", lvla_performancemanagement_ethernetports_ethernetport,
        OCT_PM_ETHERNET_PORT, KEYS("name"), &ethernet_prev);
XO_CONTAINER(ethernet_ports, "ethernet-ports", lvla_performancemanagement_ethernet_ethernetports,
             &ethernet_port);
XO_CONTAINER(ethernet, "ethernet", lvla_performancemanagement_ethernet, &ethernet_ports);

XO_CONTAINER(performance_management, "performance-management", lvla_performancemanagement, &otu,
             &optics, &ethernet);

XO_TOP_WALKER(performance_management, lvla_performancemanagement)

// The performance history tree, the 30-second bins of Ethernet, OTU and
// optics ports. Every 30-second slot and time-line instance is walked; they
// write beneath the entry that their port or lane made current.

#define ETHERNET_SLOT \
    OCT_PMH_ETHERNET_PORT "/ethernet-second30-history/second30-fec-histories/second30-fec-history"
#define OTU_SLOT \
    OCT_PMH_OTU_PORT "/otu-second30-history/otu-second30fec-histories/otu-second30fec-history"

XO_LEAF(history_ethernet_ec_bits_data, "data", lvla_performancemanagementhistory_ecbits_data);
XO_CONTAINER(history_ethernet_ec_bits, "ec-bits",
             lvla_performancemanagementhistory_second30fectimelineinstance_ecbits,
             &history_ethernet_ec_bits_data);
XO_LEAF(history_ethernet_uc_words_data, "data", lvla_performancemanagementhistory_ucwords_data);
XO_CONTAINER(history_ethernet_uc_words, "uc-words",
             lvla_performancemanagementhistory_second30fectimelineinstance_ucwords,
             &history_ethernet_uc_words_data);
XO_DEFAULT_LIST(
    history_ethernet_instance, "second30-fec-time-line-instance",
    lvla_performancemanagementhistory_second30fectimelineinstances_second30fectimelineinstance,
    ETHERNET_SLOT "/second30-fec-time-line-instances/second30-fec-time-line-instance",
    KEYS("number"), &history_ethernet_ec_bits, &history_ethernet_uc_words);
XO_CONTAINER(history_ethernet_instances, "second30-fec-time-line-instances",
             lvla_performancemanagementhistory_second30fechistory_second30fectimelineinstances,
             &history_ethernet_instance);
XO_DEFAULT_LIST(history_ethernet_slot, "second30-fec-history",
                lvla_performancemanagementhistory_second30fechistories_second30fechistory,
                ETHERNET_SLOT, KEYS("slot-number"), &history_ethernet_instances);
XO_CONTAINER(history_ethernet_slots, "second30-fec-histories",
             lvla_performancemanagementhistory_ethernetsecond30history_second30fechistories,
             &history_ethernet_slot);
XO_CONTAINER(history_ethernet_second30, "ethernet-second30-history",
             lvla_performancemanagementhistory_ethernetporthistory_ethernetsecond30history,
             &history_ethernet_slots);
XO_LIST(history_ethernet_port, "ethernet-port-history",
        lvla_performancemanagementhistory_ethernetporthistories_ethernetporthistory,
        OCT_PMH_ETHERNET_PORT, KEYS("name"), &history_ethernet_second30);
XO_CONTAINER(history_ethernet_ports, "ethernet-port-histories",
             lvla_performancemanagementhistory_ethernethistory_ethernetporthistories,
             &history_ethernet_port);
XO_CONTAINER(history_ethernet_history, "ethernet-history",
             lvla_performancemanagementhistory_periodic_ethernethistory, &history_ethernet_ports);

XO_LEAF(history_otu_ec_bits_data, "data", lvlb_performancemanagementhistory_ecbits_data);
XO_CONTAINER(history_otu_ec_bits, "ec-bits",
             lvla_performancemanagementhistory_otusecond30fectimelineinstance_ecbits,
             &history_otu_ec_bits_data);
XO_LEAF(history_otu_uc_words_data, "data", lvlb_performancemanagementhistory_ucwords_data);
XO_CONTAINER(history_otu_uc_words, "uc-words",
             lvla_performancemanagementhistory_otusecond30fectimelineinstance_ucwords,
             &history_otu_uc_words_data);
XO_DEFAULT_LIST(
    history_otu_instance, "otu-second30fec-time-line-instance",
    lvla_performancemanagementhistory_otusecond30fectimelineinstances_otusecond30fectimelineinstance,
    OTU_SLOT "/otu-second30fec-time-line-instances/otu-second30fec-time-line-instance",
    KEYS("number"), &history_otu_ec_bits, &history_otu_uc_words);
XO_CONTAINER(
    history_otu_instances, "otu-second30fec-time-line-instances",
    lvla_performancemanagementhistory_otusecond30fechistory_otusecond30fectimelineinstances,
    &history_otu_instance);
XO_DEFAULT_LIST(history_otu_slot, "otu-second30fec-history",
                lvla_performancemanagementhistory_otusecond30fechistories_otusecond30fechistory,
                OTU_SLOT, KEYS("number"), &history_otu_instances);
XO_CONTAINER(history_otu_slots, "otu-second30fec-histories",
             lvla_performancemanagementhistory_otusecond30history_otusecond30fechistories,
             &history_otu_slot);
XO_CONTAINER(history_otu_second30, "otu-second30-history",
             lvla_performancemanagementhistory_otuporthistory_otusecond30history,
             &history_otu_slots);
XO_LIST(history_otu_port, "otu-port-history",
        lvla_performancemanagementhistory_otuporthistories_otuporthistory, OCT_PMH_OTU_PORT,
        KEYS("name"), &history_otu_second30);
XO_CONTAINER(history_otu_ports, "otu-port-histories",
             lvla_performancemanagementhistory_otuhistory_otuporthistories, &history_otu_port);
XO_CONTAINER(history_otu_history, "otu-history",
             lvla_performancemanagementhistory_periodic_otuhistory, &history_otu_ports);

XO_LEAF(history_lbc_minimum, "minimum", lvla_performancemanagementhistory_lbc_minimum);
XO_LEAF(history_lbc_average, "average", lvla_performancemanagementhistory_lbc_average);
XO_LEAF(history_lbc_maximum, "maximum", lvla_performancemanagementhistory_lbc_maximum);
XO_LEAF(history_lbc_min_time, "min-time", lvla_performancemanagementhistory_lbc_mintime);
XO_LEAF(history_lbc_max_time, "max-time", lvla_performancemanagementhistory_lbc_maxtime);
XO_CONTAINER(history_lbc, "lbc",
             lvla_performancemanagementhistory_opticssecond30opticstimelineinstance_lbc,
             &history_lbc_minimum, &history_lbc_average, &history_lbc_maximum,
             &history_lbc_min_time, &history_lbc_max_time);
XO_LEAF(history_opt_minimum, "minimum", lvla_performancemanagementhistory_opt_minimum);
XO_LEAF(history_opt_average, "average", lvla_performancemanagementhistory_opt_average);
XO_LEAF(history_opt_maximum, "maximum", lvla_performancemanagementhistory_opt_maximum);
XO_LEAF(history_opt_min_time, "min-time", lvla_performancemanagementhistory_opt_mintime);
XO_LEAF(history_opt_max_time, "max-time", lvla_performancemanagementhistory_opt_maxtime);
XO_CONTAINER(history_opt, "opt",
             lvla_performancemanagementhistory_opticssecond30opticstimelineinstance_opt,
             &history_opt_minimum, &history_opt_average, &history_opt_maximum,
             &history_opt_min_time, &history_opt_max_time);
XO_LEAF(history_opr_minimum, "minimum", lvla_performancemanagementhistory_opr_minimum);
XO_LEAF(history_opr_average, "average", lvla_performancemanagementhistory_opr_average);
XO_LEAF(history_opr_maximum, "maximum", lvla_performancemanagementhistory_opr_maximum);
XO_LEAF(history_opr_min_time, "min-time", lvla_performancemanagementhistory_opr_mintime);
XO_LEAF(history_opr_max_time, "max-time", lvla_performancemanagementhistory_opr_maxtime);
XO_CONTAINER(history_opr, "opr",
             lvla_performancemanagementhistory_opticssecond30opticstimelineinstance_opr,
             &history_opr_minimum, &history_opr_average, &history_opr_maximum,
             &history_opr_min_time, &history_opr_max_time);
XO_LEAF(history_valid, "valid",
        lvla_performancemanagementhistory_opticssecond30opticstimelineinstance_valid);
XO_LEAF(history_flex_bin_interval, "flex-bin-interval",
        lvla_performancemanagementhistory_opticssecond30opticstimelineinstance_flexbininterval);
XO_DEFAULT_LIST(
    history_optics_instance, "optics-second30-optics-time-line-instance",
    lvla_performancemanagementhistory_opticssecond30opticstimelineinstances_opticssecond30opticstimelineinstance,
    OCT_PMH_OPTICS_LANE
    "/optics-second30-optics-time-line-instances/optics-second30-optics-time-line-instance",
    KEYS("number"), &history_lbc, &history_opt, &history_opr, &history_valid,
    &history_flex_bin_interval);
XO_CONTAINER(
    history_optics_instances, "optics-second30-optics-time-line-instances",
    lvla_performancemanagementhistory_opticssecond30opticshistory_opticssecond30opticstimelineinstances,
    &history_optics_instance);
XO_LEAF(history_lane_number, "number",
        lvla_performancemanagementhistory_opticssecond30opticshistory_number);
XO_LIST(history_lane, "optics-second30-optics-history",
        lvla_performancemanagementhistory_opticssecond30opticshistories_opticssecond30opticshistory,
        OCT_PMH_OPTICS_LANE, KEYS("number"), &history_optics_instances, &history_lane_number);
XO_CONTAINER(history_lanes, "optics-second30-optics-histories",
             lvla_performancemanagementhistory_opticssecond30history_opticssecond30opticshistories,
             &history_lane);
XO_CONTAINER(history_optics_second30, "optics-second30-history",
             lvla_performancemanagementhistory_opticsporthistory_opticssecond30history,
             &history_lanes);
XO_LIST(history_optics_port, "optics-port-history",
        lvla_performancemanagementhistory_opticsporthistories_opticsporthistory,
        OCT_PMH_OPTICS_PORT, KEYS("name"), &history_optics_second30);
XO_CONTAINER(history_optics_ports, "optics-port-histories",
             lvla_performancemanagementhistory_opticshistory_opticsporthistories,
             &history_optics_port);
XO_CONTAINER(history_optics_history, "optics-history",
             lvla_performancemanagementhistory_periodic_opticshistory, &history_optics_ports);

XO_CONTAINER(history_periodic, "periodic", lvla_performancemanagementhistory_global_periodic,
             &history_ethernet_history, &history_otu_history, &history_optics_history);
XO_CONTAINER(history_global, "global", lvla_performancemanagementhistory_global, &history_periodic);
XO_CONTAINER(performance_management_history, "performance-management-history",
             lvla_performancemanagementhistory, &history_global);

XO_TOP_WALKER(performance_management_history, lvla_performancemanagementhistory)
