// Drives devsim's ONVIF family with the npm "onvif" client and prints what it
// got as one JSON line. Usage: node peer.js HOST PORT USER PASSWORD [preserve]
// "preserve" makes the client use HOST:PORT for every service, whatever
// addresses the device reports (as a camera behind NAT needs).
'use strict';
const { Cam } = require('onvif');

const [host, port, username, password, mode] = process.argv.slice(2);
const fail = (step, err) => {
  console.log(JSON.stringify({ ok: false, step, error: String(err && err.message ? err.message : err) }));
  process.exit(1);
};
const step = (name, call) => new Promise((resolve) => call((err, value) => (err ? fail(name, err) : resolve(value))));
const encodingOf = (p) => (p.videoEncoderConfiguration ? p.videoEncoderConfiguration.encoding : '');
const sourceOf = (p) => (p.videoSourceConfiguration ? p.videoSourceConfiguration.sourceToken : '');

(async () => {
  const cam = new Cam({
    hostname: host, port: Number(port), username, password, autoconnect: false, timeout: 10000,
    preserveAddress: mode === 'preserve',
  });
  const time = await step('GetSystemDateAndTime', (cb) => cam.getSystemDateAndTime(cb));
  const info = await step('GetDeviceInformation', (cb) => cam.getDeviceInformation(cb));
  await step('GetCapabilities', (cb) => cam.getCapabilities(cb));
  const profiles = await step('GetProfiles', (cb) => cam.getProfiles(cb));
  const token = profiles.find((p) => encodingOf(p) === 'H264').$.token;
  const stream = await step('GetStreamUri', (cb) => cam.getStreamUri({ protocol: 'RTSP', profileToken: token }, cb));
  await step('ContinuousMove', (cb) => cam.continuousMove({ profileToken: token, x: 0.5, y: 0, onlySendPanTilt: true }, cb));
  await step('Stop', (cb) => cam.stop({ profileToken: token, panTilt: true, zoom: true }, cb));
  await step('SetPreset', (cb) => cam.setPreset({ profileToken: token, presetName: '1' }, cb));
  const presets = await step('GetPresets', (cb) => cam.getPresets({ profileToken: token }, cb));
  await step('GotoPreset', (cb) => cam.gotoPreset({ profileToken: token, preset: presets['1'] }, cb));
  console.log(JSON.stringify({
    ok: true,
    time: time instanceof Date ? time.toISOString() : String(time),
    serial: info.serialNumber,
    model: info.model,
    hardwareId: info.hardwareId === undefined ? null : String(info.hardwareId),
    profiles: profiles.map((p) => p.$.token),
    encodings: profiles.map(encodingOf),
    sources: profiles.map(sourceOf),
    presets,
    uri: stream.uri,
  }));
})().catch((err) => fail('script', err));
