// The family backend's event service, which takes the milestones that players reach: one event per request, as JSON,
// from a signed-in family. What it took is kept in the order it came, for tests to read on a control route.
import { HttpError } from './standin.js';

export const eventsPath = '/api/v1/events';

const milestoneProperties = ['profile_id', 'app_name', 'milestone_name', 'player_name', 'app_version'];

/// An object whose values are all texts, with exactly the given keys in that order when they are given.
function textObject(value, name, keys) {
    if (typeof value !== 'object' || value === null || Array.isArray(value))
        throw new HttpError(400, `"${name}" must be an object`);
    if (Object.values(value).some((v) => typeof v !== 'string'))
        throw new HttpError(400, `the values of "${name}" must be texts`);
    if (keys && Object.keys(value).join(',') !== keys.join(','))
        throw new HttpError(400, `"${name}" must hold ${keys.join(', ')}, in this order`);
}

export function addMilestoneRoutes(standIn) {
    const received = [];

    standIn.route('POST', eventsPath, {}, ({ request, body, user }) => {
        if (!/^application\/json(;|$)/.test(request.headers['content-type'] ?? ''))
            throw new HttpError(415, 'the body must be application/json');
        if (typeof body !== 'object' || body === null) throw new HttpError(400, 'the body must be an event');
        const names = Object.keys(body).join(',');
        if (names !== 'event_type,user_id,user_properties,event_properties')
            throw new HttpError(400, 'an event holds event_type, user_id, user_properties and event_properties');
        if (typeof body.event_type !== 'string' || body.event_type === '')
            throw new HttpError(400, '"event_type" must be a text');
        if (typeof body.user_id !== 'string' || body.user_id === '')
            throw new HttpError(400, '"user_id" must be a text');
        textObject(body.user_properties, 'user_properties');
        const isMilestone = body.event_type === '[FAM] Milestone Reached';
        textObject(body.event_properties, 'event_properties', isMilestone ? milestoneProperties : undefined);
        received.push({ subject: user.sub, ...body });
        return undefined;
    });

    standIn.route('GET', '/control/events', { auth: 'none' }, () => received);
}
