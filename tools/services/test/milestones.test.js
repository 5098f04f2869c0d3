// The family's event service keeps the events that it is sent as the family host sends them, and no others.
import assert from 'node:assert/strict';
import { before, test } from 'node:test';

import * as run from './support.js';

let settings;
let token;

before(async () => {
    settings = await run.servicesSettings();
    const signIn = await run.signIn(settings, 'family', { username: 'mo', password: 'kitchen-table' });
    token = (await run.exchangeCode(settings, 'family', signIn)).body.access_token;
});

const profileId = `p-${process.pid}-${Date.now()}`;

function milestone(name, changes = {}) {
    return {
        event_type: '[FAM] Milestone Reached', user_id: 'auto_1', user_properties: {},
        event_properties: { profile_id: profileId, app_name: 'a', milestone_name: name, player_name: 'Mila',
                            app_version: '1' },
        ...changes,
    };
}

async function send(body, { type = 'application/json', bearer = token } = {}) {
    const headers = { 'content-type': type, ...(bearer ? { authorization: `Bearer ${bearer}` } : {}) };
    const response = await fetch(`${settings.backendUrl}/api/v1/events`,
                                 { method: 'POST', headers, body: JSON.stringify(body) });
    return response.status;
}

test('the event service takes well-formed events in order and refuses the rest', async () => {
    const { event_properties: properties } = milestone('x');
    const cases = [
        { body: milestone('first'), status: 204 },
        { body: milestone('no token'), bearer: '', status: 401 },
        { body: milestone('as text'), type: 'text/plain', status: 415 },
        { body: milestone('no user', { user_id: '' }), status: 400 },
        { body: milestone('reordered', { event_properties: { ...properties, profile_id: undefined,
                                                             extra: profileId } }), status: 400 },
        { body: milestone('number', { user_properties: { age: 7 } }), status: 400 },
        { body: milestone('second'), status: 204 },
    ];
    for (const c of cases)
        assert.equal(await send(c.body, c), c.status, c.body.event_properties.milestone_name);
    const events = await (await fetch(`${settings.backendUrl}/control/events`)).json();
    const mine = events.filter((e) => e.event_properties.profile_id === profileId);
    assert.deepEqual(mine.map((e) => e.event_properties.milestone_name), ['first', 'second']);
    assert.equal(mine[0].subject, '27a9c3e1-parent-mo');
});
