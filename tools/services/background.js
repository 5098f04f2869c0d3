#!/usr/bin/env node
// Starts the services in the background for a test run, and stops them again. `background.js start FOLDER` leaves
// them running, with their settings in FOLDER/settings.json, their process id in FOLDER/pid and what they say in
// FOLDER/log; `background.js stop FOLDER` ends that process.
import { spawn } from 'node:child_process';
import { mkdirSync, openSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const servicesScript = join(dirname(fileURLToPath(import.meta.url)), 'services.js');

const [command, folder] = process.argv.slice(2);
const inFolder = (name) => join(folder ?? '', name);
const files = { settings: inFolder('settings.json'), pid: inFolder('pid'), log: inFolder('log') };
const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function running(pid) {
    try {
        // Only our own process: a process id can be taken again after ours has ended.
        return readFileSync(`/proc/${pid}/cmdline`, 'utf8').includes(servicesScript);
    } catch {
        return false;
    }
}

async function start() {
    await stop();
    mkdirSync(folder, { recursive: true });
    rmSync(files.settings, { force: true });
    const log = openSync(files.log, 'w');
    const child = spawn(process.execPath, [servicesScript, '--settings', files.settings],
                        { detached: true, stdio: ['ignore', log, log] });
    writeFileSync(files.pid, `${child.pid}\n`);
    child.unref();
    for (let waited = 0; waited < 300; ++waited) {
        try {
            JSON.parse(readFileSync(files.settings, 'utf8'));
            return;
        } catch {}
        if (child.exitCode !== null || !running(child.pid)) break;
        await pause(100);
    }
    throw new Error(`the services did not start: see ${files.log}`);
}

async function stop() {
    let pid;
    try {
        pid = Number(readFileSync(files.pid, 'utf8'));
    } catch {
        return;
    }
    if (running(pid)) process.kill(pid, 'SIGTERM');
    for (let waited = 0; waited < 100 && running(pid); ++waited) await pause(100);
    if (running(pid)) process.kill(pid, 'SIGKILL');
    rmSync(files.pid, { force: true });
}

if (!folder || !['start', 'stop'].includes(command)) {
    console.error('Usage: background.js start|stop FOLDER');
    process.exit(2);
}
(command === 'start' ? start() : stop()).catch((error) => {
    console.error(error.message);
    process.exit(1);
});
