// Drives devsim's ONVIF family with the npm "onvif" client and prints what it
// got as one JSON line. Usage: node peer.js HOST PORT USER PASSWORD
'use strict';
const { Cam } = require('onvif');

const [host, port, username, password] = process.argv.slice(2);
const fail = (step, err) => {
  console.log(JSON.stringify({ ok: false, step, error: String(err && err.message ? err.message : err) }));
  process.exit(1);
};
const step = (name, call) => new Promise((resolve) => call((err, value) => (err ? fail(name, err) : resolve(value))));

(async () => {
  const cam = new Cam({ hostname: host, port: Number(port), username, password, autoconnect: false, timeout: 10000 });
  const time = await step('GetSystemDateAndTime', (cb) => cam.getSystemDateAndTime(cb));
  const info = await step('GetDeviceInformation', (cb) => cam.getDeviceInformation(cb));
  const profiles = await step('GetProfiles', (cb) => cam.getProfiles(cb));
  const token = profiles[0].$.token;
  const stream = await step('GetStreamUri', (cb) => cam.getStreamUri({ protocol: 'RTSP', profileToken: token }, cb));
  await step('ContinuousMove', (cb) => cam.continuousMove({ profileToken: token, x: 0.5, y: 0, zoom: 0 }, cb));
  await step('Stop', (cb) => cam.stop({ profileToken: token, panTilt: true, zoom: true }, cb));
  await step('GotoPreset', (cb) => cam.gotoPreset({ profileToken: token, preset: '1' }, cb));
  console.log(JSON.stringify({
    ok: true,
    time: time instanceof Date ? time.toISOString() : String(time),
    serial: info.serialNumber,
    model: info.model,
    profiles: profiles.map((p) => p.$.token),
    uri: stream.uri,
  }));
})().catch((err) => fail('script', err));
