// The terminal-device configuration trees, as the walker sees them. Only
// the transceivers tree is mapped (its configured FEC mode); the logical
// and optical channel trees are walked with default handlers alone.
#include "oc_transceiver/namespaces.h"
#include "oc_transceiver/xo.h"

#define OCT_XO_MODULE kelvratelmosterminaldevicecfg

namespace {
constexpr xo_module kModule = {kNsTerminalDeviceCfg, false};
}

XO_MODULE_DEFAULTS()

XO_UNMAPPED_LEAF(lvla_transceivers_transceiver_ifname);
XO_LEAF(fec_mode, "fec-mode", lvla_transceivers_transceiver_fecmode);
XO_LIST(transceiver, "transceiver", lvla_transceivers_transceiver, "/transceivers/transceiver",
        KEYS("ifname"), &fec_mode);
XO_CONTAINER(transceivers, "transceivers", lvla_transceivers, &transceiver);

XO_TOP_WALKER(transceivers, lvla_transceivers)

XO_UNMAPPED_LEAF(lvla_logicalchannels_channel_adminstate);
XO_UNMAPPED_LEAF(lvla_logicalchannels_channel_channelindex);
XO_UNMAPPED_LEAF(lvla_logicalchannels_channel_description);
XO_UNMAPPED_LEAF(lvla_logicalchannels_channel_ingressclientport);
XO_UNMAPPED_LEAF(lvla_logicalchannels_channel_ingressphysicalchannel);
XO_UNMAPPED_LEAF(lvla_logicalchannels_channel_logicalchanneltype);
XO_UNMAPPED_LEAF(lvla_logicalchannels_channel_loopbackmode);
XO_UNMAPPED_LEAF(lvla_logicalchannels_channel_rateclass);
XO_UNMAPPED_LEAF(lvla_logicalchannels_channel_tribprotocol);
XO_UNMAPPED_LEAF(lvla_logicalchannels_ethernet_alsdelay);
XO_UNMAPPED_LEAF(lvla_logicalchannels_ethernet_clientals);
XO_UNMAPPED_LEAF(lvla_logicalchannels_logicalchannelassignment_allocation);
XO_UNMAPPED_LEAF(lvla_logicalchannels_logicalchannelassignment_assignmentindex);
XO_UNMAPPED_LEAF(lvla_logicalchannels_logicalchannelassignment_assignmenttype);
XO_UNMAPPED_LEAF(lvla_logicalchannels_logicalchannelassignment_description);
XO_UNMAPPED_LEAF(lvla_logicalchannels_logicalchannelassignment_logicalchannelid);
XO_UNMAPPED_LEAF(lvla_logicalchannels_logicalchannelassignment_opticalchannelid);
XO_UNMAPPED_LEAF(lvla_logicalchannels_otn_ttimsgauto);
XO_UNMAPPED_LEAF(lvla_logicalchannels_otn_ttimsgexpected);
XO_UNMAPPED_LEAF(lvla_logicalchannels_otn_ttimsgtransmit);
XO_CONTAINER(lc_ethernet, "ethernet", lvla_logicalchannels_channel_ethernet);
XO_CONTAINER(lc_otn, "otn", lvla_logicalchannels_channel_otn);
XO_DEFAULT_LIST(lc_assignment, "logical-channel-assignment",
                lvla_logicalchannels_logicalchannelassignments_logicalchannelassignment,
                "/logical-channels/channel/logical-channel-assignments/logical-channel-assignment",
                KEYS("assignment-index"));
XO_CONTAINER(lc_assignments, "logical-channel-assignments",
             lvla_logicalchannels_channel_logicalchannelassignments, &lc_assignment);
XO_DEFAULT_LIST(lc_channel, "channel", lvla_logicalchannels_channel, "/logical-channels/channel",
                KEYS("channel-index"), &lc_ethernet, &lc_assignments, &lc_otn);
XO_CONTAINER(logical_channels, "logical-channels", lvla_logicalchannels, &lc_channel);

XO_TOP_WALKER(logical_channels, lvla_logicalchannels)

XO_UNMAPPED_LEAF(lvla_opticalchannels_opticalchannel_frequency);
XO_UNMAPPED_LEAF(lvla_opticalchannels_opticalchannel_ifname);
XO_UNMAPPED_LEAF(lvla_opticalchannels_opticalchannel_lineport);
XO_UNMAPPED_LEAF(lvla_opticalchannels_opticalchannel_operationalmode);
XO_UNMAPPED_LEAF(lvla_opticalchannels_opticalchannel_power);
XO_DEFAULT_LIST(optical_channel, "optical-channel", lvla_opticalchannels_opticalchannel,
                "/optical-channels/optical-channel", KEYS("ifname"));
XO_CONTAINER(optical_channels, "optical-channels", lvla_opticalchannels, &optical_channel);

XO_TOP_WALKER(optical_channels, lvla_opticalchannels)
