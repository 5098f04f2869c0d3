// The split service answers a device's variants when asked as the family host asks, and refuses other questions.
import assert from 'node:assert/strict';
import { before, test } from 'node:test';

import * as run from './support.js';

let settings;

before(async () => {
    settings = await run.servicesSettings();
});

const ask = (query) => fetch(`${settings.backendUrl}/api/v1/split?${query}`);

test('a well-formed question gets the control group, and nothing else is answered', async () => {
    const device = `device-${process.pid}-${Date.now()}`;
    const good = `uuid=${device}&primary_usage=social&lang=de-DE&app_store=`;
    const answer = await ask(good);
    assert.equal(answer.status, 200);
    assert.deepEqual(await answer.json(), {
        result: { message: 'OK', code: 200 },
        Content: { 'games.experiments.onboarding_skip_profile_creation': 'dont_skip' },
    });
    const refused = ['primary_usage=social&uuid=a&lang=de&app_store=', 'uuid=&primary_usage=social&lang=de&app_store=',
                     'uuid=a&primary_usage=games&lang=de&app_store=',
                     'uuid=a&primary_usage=social&lang=de&app_store=steam', 'uuid=a&primary_usage=social&lang=de'];
    for (const query of refused)
        assert.equal((await ask(query)).status, 400, query);
});

test('a device that a test names gets the answer given for it, and the others keep theirs', async () => {
    const device = `named-${process.pid}-${Date.now()}`;
    const content = { 'games.experiments.onboarding_skip_profile_creation': 'do_skip', size: 3 };
    const told = await fetch(`${settings.backendUrl}/control/split`, {
        method: 'POST',
        headers: { 'content-type': 'application/json' },
        body: JSON.stringify({ uuid: device, content }),
    });
    assert.equal(told.status, 204);
    const mine = await (await ask(`uuid=${device}&primary_usage=social&lang=en&app_store=android`)).json();
    assert.deepEqual(mine.Content, content);
    const other = await (await ask(`uuid=other-${device}&primary_usage=social&lang=en&app_store=apple`)).json();
    assert.equal(other.Content['games.experiments.onboarding_skip_profile_creation'], 'dont_skip');
});
